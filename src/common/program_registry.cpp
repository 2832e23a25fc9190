#include "common/program_registry.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/files.h"
#include "common/special_folders.h"
#include "common/text_case.h"
#include "common/text_record.h"

namespace zeph {

namespace {

// A count that a file can promise: 16 bits.
constexpr int kMaxEntries = 32767;

// Why the program cannot keep its own files in `folder`: it cannot be made
// (a folder above it is not writable, or a file stands in the way) or
// cannot be written; "" when it can.
std::string UnwritableFolderReason(const std::string& folder) {
    errno = 0;
    if (CreateFolders(folder)) {
        if (::access(folder.c_str(), W_OK | X_OK) == 0) return {};
        return std::strerror(errno);
    }
    // A file where the folder should be is refused as "file exists".
    const int why = errno == EEXIST || errno == 0 ? ENOTDIR : errno;
    return std::strerror(why);
}

}  // namespace

ProgramIdentity ProgramIdentity::ForUser(std::string productName, std::string folderWord, std::string programFile) {
    ProgramIdentity identity;
    identity.productName = std::move(productName);
    identity.folderWord = std::move(folderWord);
    identity.programFile = std::move(programFile);
    identity.appDataFolder = GetSpecialFolder(kFolderAppData);
    identity.documentsFolder = GetSpecialFolder(kFolderDocuments);
    return identity;
}

ProgramPaths BuildProgramPaths(const ProgramIdentity& identity) {
    if (identity.appDataFolder.empty()) throw RegistryError("the user's application-data folder is unknown");
    if (identity.documentsFolder.empty()) throw RegistryError("the user's documents folder is unknown");
    ProgramPaths p;
    p.RadiceDati = JoinPath(identity.appDataFolder, kFamilyFolder);
    p.DataFolder = JoinPath(p.RadiceDati, identity.productName);
    p.PathsFilePath = JoinPath(p.RadiceDati, kRegistryFileName);
    p.INIFilePath = JoinPath(p.RadiceDati, identity.productName + ".ini");
    p.ENVFilePath = JoinPath(p.DataFolder, identity.productName + ".env");
    p.RadiceDocumenti = JoinPath(identity.documentsFolder, kFamilyFolder);
    p.ProjectsFolder = JoinPath(p.RadiceDocumenti, identity.folderWord);
    p.DocsFolder = JoinPath(JoinPath(p.RadiceDocumenti, "Docs"), identity.productName);
    return p;
}

const RegistryEntry& ProgramRegistry::Entry(int index) const {
    if (index < 1 || index >= static_cast<int>(entries_.size())) return entries_[0];
    return entries_[static_cast<std::size_t>(index)];
}

int ProgramRegistry::TrovaProgramma(const std::string& name) const {
    std::string wanted = LowerAscii(TrimBlanks(name));
    for (std::size_t i = 1; i < entries_.size(); ++i)
        if (LowerAscii(TrimBlanks(entries_[i].name)) == wanted) return static_cast<int>(i);
    return 0;
}

void ProgramRegistry::CaricaPercorsi(ProgramContext& ctx, const ProgramIdentity& identity) {
    // A damaged file is bad input: the user is told, and the entries read
    // completely stay with this program's own.
    if (const auto damage = ReadTables(ctx, identity)) ReportDamagedFile(ctx, paths_.PathsFilePath, damage(ctx));
}

std::function<std::string(const ProgramContext&)> ProgramRegistry::ReadTables(ProgramContext& ctx,
                                                                              const ProgramIdentity& identity) {
    SetErrorContext(ctx, "CaricaPercorsi");
    paths_ = BuildProgramPaths(identity);
    entries_.assign(1, RegistryEntry{});

    const ProgramPaths& p = paths_;
    // A data folder that cannot be made or written is bad conditions (a home
    // the user cannot write, a full or read-only disk), not a fault: the
    // program runs without keeping its own files, and says so once.
    unwritableFolder_.clear();
    unwritableReason_.clear();
    for (const std::string* folder : {&p.RadiceDati, &p.DataFolder}) {
        ctx.FileCorrente = *folder;
        std::string reason = UnwritableFolderReason(*folder);
        if (reason.empty()) continue;
        if (std::find(ctx.UnwritableFolders.begin(), ctx.UnwritableFolders.end(), *folder) ==
            ctx.UnwritableFolders.end())
            ctx.UnwritableFolders.push_back(*folder);
        if (unwritableFolder_.empty()) {
            unwritableFolder_ = *folder;
            unwritableReason_ = std::move(reason);
        }
    }
    // The documents folders are only where the file dialogs start: one that
    // cannot be made leaves the dialogs to start elsewhere.
    for (const std::string* folder : {&p.RadiceDocumenti, &p.ProjectsFolder, &p.DocsFolder}) CreateFolders(*folder);

    // The file's entries are read into a staging table: an entry cut short
    // is not taken. Why the file was not read whole is worded when it is
    // told, in the language of that moment.
    std::function<std::string(const ProgramContext&)> damage;
    if (FileExists(p.PathsFilePath, false)) {
        ctx.FileCorrente = p.PathsFilePath;
        std::string text;
        std::string reason;
        const ReadOutcome read = ReadFileWithin(p.PathsFilePath, kMaxDocumentFileBytes, text, &reason);
        if (read == ReadOutcome::TooLarge) {
            damage = [](const ProgramContext& c) { return TooLargeText(c, kMaxDocumentFileBytes); };
        } else if (read == ReadOutcome::Failed) {
            damage = [reason](const ProgramContext&) { return reason; };
        } else {
            TextRecordReader reader(DecodeText(text));
            try {
                if (reader.ReadText() == kRegistryVersion) {
                    double count = reader.ReadNumber();
                    reader.ReadNumber();  // two reserved numbers
                    reader.ReadNumber();
                    int n = count < 0 ? 0 : static_cast<int>(std::min<double>(count, kMaxEntries));
                    for (int i = 0; i < n; ++i) {
                        RegistryEntry e;
                        e.name = reader.ReadText();
                        e.program = reader.ReadText();
                        e.data = reader.ReadText();
                        e.projects = reader.ReadText();
                        e.docs = reader.ReadText();
                        entries_.push_back(std::move(e));
                    }
                }
                // A file of another version is taken as empty and rewritten.
            } catch (const TextRecordError& e) {
                damage = [e](const ProgramContext& c) {
                    std::string failure = FileProblemText(c, e);
                    if (!failure.empty() && failure.back() == '.') failure.pop_back();
                    if (failure.empty())
                        failure = LanguageTextOr(c, file_texts::MoreValues,
                                                 "the file ends here, more values were expected");
                    return failure;
                };
            }
        }
    }

    // This program's own entry, added or brought up to date: a moved or
    // reinstalled program must still be found by the others.
    RegistryEntry own{identity.productName, identity.programFile, p.DataFolder, p.ProjectsFolder, p.DocsFolder};
    if (int index = TrovaProgramma(identity.productName); index > 0) {
        own.name = entries_[static_cast<std::size_t>(index)].name;
        entries_[static_cast<std::size_t>(index)] = std::move(own);
    } else {
        entries_.push_back(std::move(own));
    }
    return damage;
}

std::string ProgramRegistry::Format(const std::vector<RegistryEntry>& entries) {
    TextRecordWriter w;
    w.Record({Variant(kRegistryVersion)});
    w.Record({Variant(static_cast<int>(entries.size())), Variant(0), Variant(0)});
    for (const RegistryEntry& e : entries) {
        w.Record({Variant(e.name)});
        w.Record({Variant(e.program)});
        w.Record({Variant(e.data)});
        w.Record({Variant(e.projects)});
        w.Record({Variant(e.docs)});
    }
    return w.str();
}

void ProgramRegistry::SalvaPercorsi(ProgramContext& ctx) const {
    SetErrorContext(ctx, "SalvaPercorsi", paths_.PathsFilePath);
    if (paths_.PathsFilePath.empty()) throw RegistryError("the program registry has no path yet");
    // Not kept this time, as the start-up says.
    if (InUnwritableFolder(ctx, paths_.PathsFilePath)) return;
    std::vector<RegistryEntry> entries(entries_.begin() + 1, entries_.end());
    std::string reason;
    if (WriteOwnFile(paths_.PathsFilePath, Format(entries), reason)) return;
    if (ctx.GestioneErrori) throw RegistryWriteError(paths_.PathsFilePath, reason);
    ShowFileError(ctx, kSystemFileError, paths_.PathsFilePath, reason);
}

UntoldRegistryProblems ProgramRegistry::RegisterProgramBeforeLanguage(ProgramContext& ctx,
                                                                     const ProgramIdentity& identity,
                                                                     ErrorReporter& reporter) {
    UntoldRegistryProblems untold;
    try {
        untold.damage = ReadTables(ctx, identity);
    } catch (...) {
        reporter.SetReportFolder(paths_.DataFolder);
        throw;
    }
    untold.path = paths_.PathsFilePath;
    untold.unwritableFolder = unwritableFolder_;
    untold.unwritableReason = unwritableReason_;
    reporter.SetReportFolder(paths_.DataFolder);
    try {
        SalvaPercorsi(ctx);
    } catch (const RegistryWriteError& e) {
        untold.unwritten = e;
    }
    return untold;
}

void UntoldRegistryProblems::Tell(ProgramContext& ctx, int unwritableFolderString,
                                  const std::string& unwritableFolderEnglish) const {
    if (!unwritableFolder.empty()) {
        ctx.Ui->RestorePointer();
        ctx.Ui->ShowMessage(LanguageTextOr(ctx, unwritableFolderString, unwritableFolderEnglish,
                                           {unwritableFolder, unwritableReason}),
                            MessageIcon::Exclamation);
    }
    if (damage) ReportDamagedFile(ctx, path, damage(ctx));
    if (unwritten) ReportUnwrittenFile(ctx, unwritten->Path(), unwritten->Reason());
}

}  // namespace zeph
