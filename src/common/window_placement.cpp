/*
 * Reads and writes the window-placement file. EncodePlacement and DecodePlacement turn one record
 * into its 20 little-endian bytes and back. CaricaINIFile fills the given records from the start
 * of the file. SalvaINIFile lays the encoded records over the start of the existing bytes and
 * writes the file back, sending a failure to Fail.
 */
#include "common/window_placement.h"

#include "common/files.h"

namespace zeph {

namespace {

// Writes the low `bytes` bytes of value, least significant first. A negative Left cast to uint32
// keeps its two's-complement bits, so the cast back in DecodePlacement restores it.
void PutLittle(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint32_t GetLittle(const char* in, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[i])) << (8 * i);
    return value;
}

// The placement file could not be written.
class PlacementWriteError : public PlacementFileError, public FileWriteFailure {
public:
    PlacementWriteError(const std::string& path, const std::string& reason)
        : PlacementFileError(path + ": " + reason), FileWriteFailure(path, reason) {}
};

void Fail(ProgramContext& ctx, const std::string& path, const std::string& reason) {
    // With error handling on, the caller can catch the error either as a placement error or as a
    // file-write failure. Otherwise the message is shown and the save ends.
    if (ctx.GestioneErrori) throw PlacementWriteError(path, reason);
    ShowFileError(ctx, kSystemFileError, path, reason);
}

}  // namespace

std::string EncodePlacement(const PosizioneFinestra& r) {
    std::string out;
    PutLittle(out, static_cast<std::uint32_t>(r.Left), 4);
    PutLittle(out, static_cast<std::uint32_t>(r.Top), 4);
    PutLittle(out, static_cast<std::uint32_t>(r.Height), 4);
    PutLittle(out, static_cast<std::uint32_t>(r.Width), 4);
    PutLittle(out, static_cast<std::uint16_t>(r.WindowState), 2);
    PutLittle(out, r.Reserved, 2);
    return out;
}

PosizioneFinestra DecodePlacement(const char* bytes) {
    PosizioneFinestra r;
    r.Left = static_cast<std::int32_t>(GetLittle(bytes, 4));
    r.Top = static_cast<std::int32_t>(GetLittle(bytes + 4, 4));
    r.Height = static_cast<std::int32_t>(GetLittle(bytes + 8, 4));
    r.Width = static_cast<std::int32_t>(GetLittle(bytes + 12, 4));
    r.WindowState = static_cast<std::int16_t>(GetLittle(bytes + 16, 2));
    r.Reserved = static_cast<std::uint16_t>(GetLittle(bytes + 18, 2));
    return r;
}

void CaricaINIFile(ProgramContext& ctx, const std::string& path, std::vector<PosizioneFinestra*> records) {
    SetErrorContext(ctx, "CaricaINIFile", path);
    if (!FileExists(path, false)) return;
    // A file that cannot be read or is too short is bad input: the user is
    // told and the windows keep the places they have.
    std::string bytes, reason;
    if (!ReadDocumentFile(ctx, path, bytes, reason)) return ReportDamagedFile(ctx, path, reason);
    // The check covers every requested record, so a file holding two records refuses a
    // three-record request whole rather than filling the first two.
    if (bytes.size() < records.size() * kPlacementRecordSize)
        return ReportDamagedFile(ctx, path,
                                 LanguageTextOr(ctx, file_texts::FewerRecords, "fewer records than the format needs"));
    // A null entry skips its slot while the offsets still advance, so record i always comes from
    // bytes i*20 to i*20+19.
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i]) *records[i] = DecodePlacement(bytes.data() + i * kPlacementRecordSize);
}

void SalvaINIFile(ProgramContext& ctx, const std::string& path, const std::vector<const PosizioneFinestra*>& records) {
    SetErrorContext(ctx, "SalvaINIFile", path);
    // Not kept this time, as the start-up said.
    if (InUnwritableFolder(ctx, path)) return;
    std::string bytes;
    if (FileExists(path, false)) {
        std::string reason;
        if (!ReadFileBytes(path, bytes, &reason)) return Fail(ctx, path, reason);
    }
    std::string head;
    // A null record is written zeroed, so later records stay at their offsets.
    for (const PosizioneFinestra* r : records) head += EncodePlacement(r ? *r : PosizioneFinestra{});
    // Zero padding lets the head cover a short or missing file. Bytes past the head, such as
    // records this call does not name, stay as read.
    if (bytes.size() < head.size()) bytes.resize(head.size(), '\0');
    bytes.replace(0, head.size(), head);
    std::string reason;
    if (!WriteOwnFile(path, bytes, reason)) Fail(ctx, path, reason);
}

}  // namespace zeph
