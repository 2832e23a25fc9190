#pragma once
// The program registry "paths.set", shared by all programs of the family: for
// each program its product name, program file and folders, so that one
// program can find and start another. Also the folders and file paths of the
// program itself, which are created when missing.
//
// "paths.set" lies in the family's application-data folder: a text-record
// file whose first line is the version "3.1.0", the second the count of
// entries and two reserved numbers, then five lines per entry (product name,
// program file, data folder, projects folder, docs folder).
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/error_report.h"
#include "common/program_context.h"

namespace zeph {

class RegistryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The program registry could not be written.
class RegistryWriteError : public RegistryError, public FileWriteFailure {
public:
    RegistryWriteError(const std::string& path, const std::string& reason)
        : RegistryError(path + ": " + reason), FileWriteFailure(path, reason) {}
};

// What the registry step of a start-up that has no language yet could not
// tell: the file could not be read whole, or could not be written. Told once
// the language is chosen, in that language.
struct UntoldRegistryProblems {
    std::string path;
    // Why the file could not be read whole, in the language of the context
    // it is asked with; empty when it was read whole.
    std::function<std::string(const ProgramContext&)> damage;
    std::optional<RegistryWriteError> unwritten;
    // The first of the program's data folders that cannot be made or
    // written, and why ("" none).
    std::string unwritableFolder;
    std::string unwritableReason;

    // Tells each in a plain message: first the unwritable folder, with the
    // program's language string `unwritableFolderString` ("%1" the folder,
    // "%2" why; `unwritableFolderEnglish` when the language has none), then
    // ReportDamagedFile and ReportUnwrittenFile, in the order they happened.
    void Tell(ProgramContext& ctx, int unwritableFolderString, const std::string& unwritableFolderEnglish) const;
};

inline constexpr const char* kRegistryVersion = "3.1.0";
inline constexpr const char* kRegistryFileName = "paths.set";

// Who the program is and where the user's folders are.
struct ProgramIdentity {
    std::string productName;     // "Tundo" or "Kelvra"
    std::string folderWord;      // projects subfolder: "Boxes" or "Speakers"
    std::string programFile;     // full path of the program's executable
    std::string appDataFolder;   // the user's application-data folder
    std::string documentsFolder; // the user's documents folder

    // The identity with the user's standard folders (GetSpecialFolder).
    static ProgramIdentity ForUser(std::string productName, std::string folderWord, std::string programFile);
};

// The folders and files of one program.
struct ProgramPaths {
    std::string RadiceDati;       // application data / Zeph
    std::string DataFolder;       // RadiceDati / product
    std::string PathsFilePath;    // RadiceDati / paths.set
    std::string INIFilePath;      // RadiceDati / product.ini
    std::string ENVFilePath;      // DataFolder / product.env
    std::string RadiceDocumenti;  // documents / Zeph
    std::string ProjectsFolder;   // RadiceDocumenti / folder word
    std::string DocsFolder;       // RadiceDocumenti / Docs / product
};

// Builds the paths; throws RegistryError when a base folder is unknown.
ProgramPaths BuildProgramPaths(const ProgramIdentity& identity);

struct RegistryEntry {
    std::string name;      // product name
    std::string program;   // program file
    std::string data;      // data folder
    std::string projects;  // projects folder
    std::string docs;      // docs folder
};

class ProgramRegistry {
public:
    // Builds this program's paths, creates the missing folders, reads
    // "paths.set" and puts this program's entry into the tables: added when
    // missing, brought up to date (program file and folders) when present.
    // Other programs' entries stay as they were read. A "paths.set" of
    // another version is taken as empty.
    // A data folder that cannot be made or written goes into
    // ctx.UnwritableFolders (nothing of the program's own is written there
    // this run) and is handed back by RegisterProgramBeforeLanguage; a
    // documents folder that cannot be made is left alone. A "paths.set"
    // that cannot be read or is cut short gives a plain message naming it
    // (ReportDamagedFile); the tables then hold the entries read completely,
    // and this program's entry.
    void CaricaPercorsi(ProgramContext& ctx, const ProgramIdentity& identity);
    // Writes "paths.set" from the tables (through a temporary file, so a
    // failed write keeps the previous file; WriteOwnFile). Throws
    // RegistryWriteError on failure while ctx.GestioneErrori is set;
    // otherwise shows the file error.
    void SalvaPercorsi(ProgramContext& ctx) const;
    // The registry step of a program's start-up, which has no language yet:
    // CaricaPercorsi, then SalvaPercorsi. From then on error reports are
    // saved in this program's data folder, also when the read failed. A
    // "paths.set" that could not be read whole or written is handed back, to
    // be told once the language is chosen, in that language; any other
    // failure goes on.
    UntoldRegistryProblems RegisterProgramBeforeLanguage(ProgramContext& ctx, const ProgramIdentity& identity,
                                                         ErrorReporter& reporter);
    // The entry whose product name equals `name` (both trimmed, any case);
    // 0 when there is none.
    int TrovaProgramma(const std::string& name) const;

    int NumeroProgrammi() const { return static_cast<int>(entries_.size()) - 1; }
    // Entry `index`; entry 0 and any index outside the tables are empty.
    const RegistryEntry& Entry(int index) const;
    std::string ProgrammiNomi(int index) const { return Entry(index).name; }
    std::string ProgrammiEseguibili(int index) const { return Entry(index).program; }
    std::string ProgrammiDati(int index) const { return Entry(index).data; }
    std::string ProgrammiProgetti(int index) const { return Entry(index).projects; }

    const ProgramPaths& Paths() const { return paths_; }

    // The text of "paths.set" for the given entries (1 to n).
    static std::string Format(const std::vector<RegistryEntry>& entries);

private:
    // CaricaPercorsi without its message: why the file could not be read
    // whole, or an empty function.
    std::function<std::string(const ProgramContext&)> ReadTables(ProgramContext& ctx, const ProgramIdentity& identity);

    std::vector<RegistryEntry> entries_{RegistryEntry{}};  // entry 0 stays empty
    ProgramPaths paths_;
    // The first data folder found unwritable by the last read, and why.
    std::string unwritableFolder_;
    std::string unwritableReason_;
};

}  // namespace zeph
