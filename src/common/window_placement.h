#pragma once
// The window-placement file: named after the product with the extension
// ".ini", in the family's application-data folder; raw records of 20 bytes,
// one per window (two for the box designer, three for the driver editor):
// Left, Top, Height, Width as signed 32-bit little-endian twips, WindowState
// as a signed 16-bit value (0 normal, 1 minimised, 2 maximised) and two
// reserved bytes, kept as read.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/program_context.h"

namespace zeph {

class PlacementFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PosizioneFinestra {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Height = 0;
    std::int32_t Width = 0;
    std::int16_t WindowState = 0;
    std::uint16_t Reserved = 0;  // the two reserved bytes, little-endian

    bool operator==(const PosizioneFinestra&) const = default;
};

inline constexpr std::size_t kPlacementRecordSize = 20;

// The 20 bytes of one record, and back (`bytes` holds at least 20).
std::string EncodePlacement(const PosizioneFinestra& record);
PosizioneFinestra DecodePlacement(const char* bytes);

// Reads the records from the start of the file. A missing file leaves them
// as they are. A file too short for all of them, or one that cannot be read,
// leaves them as they are too, and a plain message names the file
// (ReportDamagedFile).
void CaricaINIFile(ProgramContext& ctx, const std::string& path, std::vector<PosizioneFinestra*> records);
// Writes the records at the start of the file; bytes after them stay. The
// file is replaced through a temporary file; a read-only file is kept
// (WriteOwnFile). A failure throws a PlacementFileError that is a
// FileWriteFailure while ctx.GestioneErrori is set, otherwise it shows the
// file error.
void SalvaINIFile(ProgramContext& ctx, const std::string& path, const std::vector<const PosizioneFinestra*>& records);

}  // namespace zeph
