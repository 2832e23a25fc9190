#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sys/file.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <sys/sysmacros.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include <cstdlib>
#include <fstream>
#include <string>

#include "common/files.h"
#include "common/program_context.h"
#include "common/special_folders.h"
#include "support/read_only_folder.h"
#include "support/temp_folder.h"

using namespace zeph;

struct PathCase {
    const char* path;
    const char* extension;
    const char* name;
    const char* folder;
    const char* title;
};

TEST(Paths, LastComponentRules) {
    const PathCase cases[] = {
        {"/home/anna/Boxes/a.pgt", ".pgt", "a.pgt", "/home/anna/Boxes/", "a"},
        {"/home/anna/a.b/c", "", "c", "/home/anna/a.b/", "c"},
        {"name", "", "name", "", "name"},
        {"a.b.c", ".c", "a.b.c", "", "a.b"},
        {"dir/f.txt", ".txt", "f.txt", "dir/", "f"},
        {"/home/anna/Boxes/", "", "", "/home/anna/Boxes/", ""},
        {"/srv/d.x/name", "", "name", "/srv/d.x/", "name"},
        {"C:box.spk", ".spk", "C:box.spk", "", "C:box"},
        {"/.hidden", "", ".hidden", "/", ".hidden"},
        {"/x/w20.SPK", ".SPK", "w20.SPK", "/x/", "w20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(GetFileExtension(c.path), c.extension);
        EXPECT_EQ(GetFileName(c.path), c.name);
        EXPECT_EQ(GetFilePath(c.path), c.folder);
        EXPECT_EQ(GetFileTitle(c.path), c.title);
    }
    EXPECT_EQ(JoinPath("/a/", "/b"), "/a/b");
    EXPECT_EQ(JoinPath("/", "b"), "/b");
    EXPECT_EQ(JoinPath("", "b"), "b");
}

class TempFolder : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return folder_ / name; }
    zeph::testing::TempFolder folder_{"zeph-files"};
    const std::string dir_ = folder_.path();
};

TEST(Paths, AFileNameFromATextKeepsAllOfItWithUnusableCharactersReplaced) {
    const struct {
        const char* text;
        const char* name;
    } cases[] = {
        {"Fresh & <b>bold</b>", "Fresh & _b_bold__b_"},
        {"W20 8.5\" 2/3", "W20 8.5_ 2_3"},
        {"a\\b:c*d?e|f", "a_b_c_d_e_f"},
        {"tab\there", "tab_here"},
        {"Caff\xC3\xA8 12", "Caff\xC3\xA8 12"},  // letters beyond ASCII stay
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FileNameFromText(c.text), c.name) << c.text;
}

TEST_F(TempFolder, ExistenceIsExactWithoutWildcards) {
    ASSERT_TRUE(WriteFileAtomic(Path("box.pgt"), "x"));
    ASSERT_TRUE(WriteFileAtomic(Path(".hidden"), "x"));
    EXPECT_TRUE(FileExists(Path("box.pgt")));
    EXPECT_FALSE(FileExists(Path("*.pgt")));
    EXPECT_FALSE(FileExists(Path("box.PGT")));
    // A name that starts with "." is an ordinary file the user may open.
    EXPECT_TRUE(FileExists(Path(".hidden")));
    EXPECT_FALSE(FileExists("   "));
    EXPECT_FALSE(FileExists(dir_, false));
    EXPECT_TRUE(FileExists(dir_, true));
}

TEST_F(TempFolder, AtomicWriteReplacesWholeAndKeepsMode) {
    std::string target = Path("settings.env");
    ASSERT_TRUE(WriteFileAtomic(target, "first\r\n"));
    ::chmod(target.c_str(), 0640);
    ASSERT_TRUE(WriteFileAtomic(target, "second\r\n"));
    std::string back;
    ASSERT_TRUE(ReadFileBytes(target, back));
    EXPECT_EQ(back, "second\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // No temporary file is left behind.
    EXPECT_EQ(std::system(("test $(ls -A '" + dir_ + "' | wc -l) -eq 1").c_str()), 0);
}

TEST_F(TempFolder, FailedAtomicWriteKeepsThePreviousFile) {
    std::string target = Path("LastProject.tundo");
    ASSERT_TRUE(WriteFileAtomic(target, "good"));
    std::string error;
    // A missing folder cannot take the temporary file.
    EXPECT_FALSE(WriteFileAtomic(Path("missing/x.tundo"), "new", &error));
    EXPECT_FALSE(error.empty());
    if (geteuid() != 0) {  // root writes into read-only folders anyway
        ::chmod(dir_.c_str(), 0500);
        EXPECT_FALSE(WriteFileAtomic(target, "bad"));
        ::chmod(dir_.c_str(), 0700);
    }
    std::string back;
    ASSERT_TRUE(ReadFileBytes(target, back));
    EXPECT_EQ(back, "good");
}

TEST_F(TempFolder, ReadsReadOnlyFilesAndReportsMissingOnes) {
    std::string target = Path("ro.frd");
    ASSERT_TRUE(WriteFileAtomic(target, "20 80\r\n"));
    ::chmod(target.c_str(), 0444);
    std::string text, error;
    EXPECT_TRUE(ReadTextFile(target, text));
    EXPECT_EQ(text, "20 80\r\n");
    EXPECT_FALSE(ReadTextFile(Path("none.frd"), text, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(ReadFileBytes(dir_, text));
}

namespace {

// Bytes this process has read through read() so far.
long long BytesReadSoFar() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = -1;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return -1;
}

void MakeOld(const std::string& path, int minutes) {
    struct timeval times[2];
    ::gettimeofday(&times[0], nullptr);
    times[0].tv_sec -= minutes * 60;
    times[1] = times[0];
    ::utimes(path.c_str(), times);
}

}  // namespace

TEST_F(TempFolder, OversizedFileIsRefusedWithoutBeingRead) {
    const std::string big = Path("wrong.tundo");
    {
        int fd = ::open(big.c_str(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, 200LL << 20), 0);  // sparse: 200 MB that take no room
        ::close(fd);
    }
    std::string bytes = "kept", error;
    const long long before = BytesReadSoFar();
    EXPECT_EQ(ReadFileWithin(big, kMaxDocumentFileBytes, bytes, &error), ReadOutcome::TooLarge);
    const long long after = BytesReadSoFar();
    if (before >= 0) {
        EXPECT_LT(after - before, 4096);
    }
    EXPECT_EQ(bytes, "kept");
    EXPECT_NE(error.find("8 MiB"), std::string::npos) << error;
    EXPECT_FALSE(ReadTextFile(big, bytes));

    // A file exactly at the limit is read whole.
    const std::string edge = Path("edge.frd");
    ASSERT_TRUE(WriteFileAtomic(edge, std::string(1000, 'x')));
    EXPECT_EQ(ReadFileWithin(edge, 1000, bytes), ReadOutcome::Read);
    EXPECT_EQ(bytes.size(), 1000u);
    EXPECT_EQ(ReadFileWithin(edge, 999, bytes), ReadOutcome::TooLarge);
}

TEST_F(TempFolder, PipeIsReadNoFurtherThanOnePastTheLimit) {
    const std::string fifo = Path("pipe.spk");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A writer that would go on far past the limit.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int fd = ::open(fifo.c_str(), O_WRONLY);
        std::string chunk(65536, 'y');
        for (int i = 0; i < 64; ++i)
            if (::write(fd, chunk.data(), chunk.size()) < 0) break;
        ::_exit(0);
    }
    std::string bytes;
    EXPECT_EQ(ReadFileWithin(fifo, 100000, bytes), ReadOutcome::TooLarge);
    EXPECT_TRUE(bytes.empty());
    int status = 0;
    ::waitpid(child, &status, 0);
}

// Runs `read` in a child process and gives its exit code, or -1 when it has
// not ended within `seconds` (the child is then killed).
static int EndsWithin(int seconds, const std::function<int()>& read) {
    pid_t child = ::fork();
    if (child == 0) ::_exit(read());
    for (int waited = 0; waited < seconds * 20; ++waited) {
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
        ::usleep(50000);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return -1;
}

// A pipe that no program writes into, or whose writer opens it and writes
// nothing for a while, is given up with a reason; the program does not hang.
TEST_F(TempFolder, SilentPipeIsGivenUpInsteadOfWaitingForEver) {
    const std::string fifo = Path("settings.env");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int limit = kPipeSilenceMilliseconds / 1000 + 3;
    const int code = EndsWithin(limit, [&] {
        std::string bytes, error;
        if (ReadFileWithin(fifo, 1000, bytes, &error) != ReadOutcome::Failed) return 1;
        return error == SilentPipeReason(kPipeSilenceMilliseconds) ? 0 : 2;
    });
    EXPECT_EQ(code, 0) << "-1: the read of a pipe without a writer did not end";

    // A writer that comes, says nothing and stays.
    pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        int fd = ::open(fifo.c_str(), O_WRONLY);
        ::sleep(static_cast<unsigned>(limit + 2));
        ::close(fd);
        ::_exit(0);
    }
    EXPECT_EQ(EndsWithin(limit, [&] {
                  std::string bytes;
                  return ReadFileWithin(fifo, 1000, bytes) == ReadOutcome::Failed ? 0 : 1;
              }),
              0);
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);

    // A writer that comes late still gets read.
    writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        ::usleep(300000);
        int fd = ::open(fifo.c_str(), O_WRONLY);
        (void)!::write(fd, "late\n", 5);
        ::_exit(0);
    }
    std::string bytes;
    EXPECT_EQ(ReadFileWithin(fifo, 1000, bytes), ReadOutcome::Read);
    EXPECT_EQ(bytes, "late\n");
    ::waitpid(writer, nullptr, 0);
}

// A save never puts a file in the place of a device, a pipe, a socket or a
// folder, whether named directly or through a link.
TEST_F(TempFolder, SaveRefusesToReplaceWhatIsNoFile) {
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(Path("folder").c_str(), 0700), 0);
    std::vector<std::string> places = {"pipe", "folder"};
    if (::geteuid() == 0) {
        ASSERT_EQ(::mknod(Path("zero").c_str(), S_IFCHR | 0666, makedev(1, 5)), 0);
        places.push_back("zero");
    }
    for (const std::string& place : places) {
        const std::string link = place + "-link.spk";
        ASSERT_EQ(::symlink(Path(place).c_str(), Path(link).c_str()), 0);
        struct stat before {};
        ASSERT_EQ(::lstat(Path(place).c_str(), &before), 0);
        for (const std::string& name : {place, link}) {
            SCOPED_TRACE(name);
            std::string error;
            EXPECT_FALSE(WriteFileAtomic(Path(name), "driver", &error));
            EXPECT_FALSE(error.empty());
            struct stat after {};
            ASSERT_EQ(::lstat(Path(place).c_str(), &after), 0);
            EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
            EXPECT_EQ(after.st_ino, before.st_ino);
        }
    }
    // Nothing is left behind either.
    EXPECT_EQ(std::system(("test $(ls -A '" + dir_ + "' | grep -c tmp) -eq 0").c_str()), 0);
}

TEST_F(TempFolder, SaveThroughSymlinkWritesTheTargetAndKeepsTheLink) {
    ASSERT_EQ(::mkdir(Path("real").c_str(), 0700), 0);
    const std::string target = Path("real/box.tundo");
    ASSERT_TRUE(WriteFileAtomic(target, "old"));
    // A relative link, and a link to that link.
    ASSERT_EQ(::symlink("real/box.tundo", Path("link.tundo").c_str()), 0);
    ASSERT_EQ(::symlink(Path("link.tundo").c_str(), Path("link2.tundo").c_str()), 0);
    for (const char* link : {"link.tundo", "link2.tundo"}) {
        const std::string content = std::string("new through ") + link;
        ASSERT_TRUE(WriteFileAtomic(Path(link), content));
        struct stat st {};
        ASSERT_EQ(::lstat(Path(link).c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << link;
        std::string back;
        ASSERT_TRUE(ReadFileBytes(target, back));
        EXPECT_EQ(back, content);
    }
    // A dangling link creates the file it names.
    ASSERT_EQ(::symlink("real/new.tundo", Path("dangling.tundo").c_str()), 0);
    ASSERT_TRUE(WriteFileAtomic(Path("dangling.tundo"), "fresh"));
    std::string back;
    ASSERT_TRUE(ReadFileBytes(Path("real/new.tundo"), back));
    EXPECT_EQ(back, "fresh");
}

// A link that another user put in a sticky folder everyone may write (as
// in /tmp) is not followed by a save, as the kernel's protection of links
// would not follow it, also when that protection is off: neither the link nor
// the file it names is replaced. The user's own links there, and those of the
// folder's owner, are followed as anywhere else.
TEST_F(TempFolder, SaveDoesNotFollowALinkAnotherUserPutInASharedFolder) {
    if (::geteuid() != 0) GTEST_SKIP() << "a link of another user needs root to make";
    constexpr uid_t kOther = 65534;
    const std::string shared = Path("shared");
    ASSERT_EQ(::mkdir(shared.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const struct {
        const char* name;
        uid_t linkOwner;
        uid_t folderOwner;
        bool followed;
    } cases[] = {
        {"planted.tundo", kOther, 0, false},
        {"own.tundo", 0, 0, true},
        {"folder-owners.tundo", kOther, kOther, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string victim = Path(std::string("victim-") + c.name);
        ASSERT_TRUE(WriteFileAtomic(victim, "root's own file"));
        const std::string link = shared + "/" + c.name;
        ASSERT_EQ(::symlink(victim.c_str(), link.c_str()), 0);
        ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, static_cast<gid_t>(-1)), 0);
        ASSERT_EQ(::chown(shared.c_str(), c.folderOwner, static_cast<gid_t>(-1)), 0);

        std::string error;
        EXPECT_EQ(WriteFileAtomic(link, "the saved project", &error), c.followed) << error;
        std::string back;
        ASSERT_TRUE(ReadFileBytes(victim, back));
        EXPECT_EQ(back, c.followed ? "the saved project" : "root's own file");
        struct stat st {};
        ASSERT_EQ(::lstat(link.c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode));
        if (!c.followed) {
            EXPECT_EQ(error, MakeFileReason(FileReason::PlantedLink));
            EXPECT_EQ(FollowLinks(link), link);
        }
    }
    EXPECT_EQ(std::system(("test $(ls -A '" + shared + "' | grep -c tmp) -eq 0").c_str()), 0);
}

// A loop of links is refused with its reason; before, the link was replaced
// by a file.
TEST_F(TempFolder, SaveRefusesALoopOfLinks) {
    ASSERT_EQ(::symlink(Path("b.tundo").c_str(), Path("a.tundo").c_str()), 0);
    ASSERT_EQ(::symlink(Path("a.tundo").c_str(), Path("b.tundo").c_str()), 0);
    std::string error;
    EXPECT_FALSE(WriteFileAtomic(Path("a.tundo"), "x", &error));
    EXPECT_EQ(error, SystemReason(ELOOP));
    struct stat st {};
    ASSERT_EQ(::lstat(Path("a.tundo").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

// When the folder takes no temporary file, the reason names the folder and
// the system's reason, not the file (which may well be writable).
TEST_F(TempFolder, SaveIntoAReadOnlyFolderNamesTheFolder) {
    const std::string folder = Path("kept");
    ASSERT_TRUE(CreateFolders(folder));
    const std::string target = folder + "/p.tundo";
    ASSERT_TRUE(WriteFileAtomic(target, "as it was"));
    std::string error;
    {
        zeph::testing::ReadOnlyFolder readOnly(folder);
        if (!readOnly.Made()) GTEST_SKIP() << "no way to make a folder read-only here";
        EXPECT_FALSE(WriteFileAtomic(target, "new", &error));
    }
    EXPECT_EQ(error, MakeFileReason(FileReason::FolderUnwritable, {folder, SystemReason(EACCES)}));
    std::string back;
    ASSERT_TRUE(ReadFileBytes(target, back));
    EXPECT_EQ(back, "as it was");
}

// Every reason the file routines give is told apart from other texts and
// said in the user's language; a reason the language files do not name keeps
// the system's words.
TEST(FileReasons, EachIsSaidInTheUsersLanguage) {
    ProgramContext ctx;
    const char* italian[kFileReasonCount] = {
        "Permesso negato", "File system di sola lettura", "Spazio esaurito sul dispositivo", "È una cartella",
        "File o cartella inesistente", "Non è una cartella", "Troppi livelli di collegamenti simbolici",
        "non è un file normale", "nulla per %1 secondi", "cartella %1 (%2)", "collegamento planted"};
    for (std::size_t k = 0; k < kFileReasonCount; ++k) ctx.ReasonTexts[k] = italian[k];
    const struct {
        std::string reason;
        std::string said;
    } cases[] = {
        {SystemReason(EACCES), "Permesso negato"},
        {SystemReason(EPERM), "Permesso negato"},
        {SystemReason(EROFS), "File system di sola lettura"},
        {SystemReason(ENOSPC), "Spazio esaurito sul dispositivo"},
        {SystemReason(EISDIR), "È una cartella"},
        {SystemReason(ENOENT), "File o cartella inesistente"},
        {SystemReason(ENOTDIR), "Non è una cartella"},
        {SystemReason(ELOOP), "Troppi livelli di collegamenti simbolici"},
        {NotRegularReason(), "non è un file normale"},
        {SilentPipeReason(kPipeSilenceMilliseconds), "nulla per 2 secondi"},
        {MakeFileReason(FileReason::FolderUnwritable, {"/home/a (b)/c", SystemReason(EROFS)}),
         "cartella /home/a (b)/c (File system di sola lettura)"},
        {MakeFileReason(FileReason::FolderUnwritable, {"/x", SystemReason(EIO)}),
         std::string("cartella /x (") + std::strerror(EIO) + ")"},
        {MakeFileReason(FileReason::PlantedLink), "collegamento planted"},
        {SystemReason(EIO), std::strerror(EIO)},
        {"a message of the program's own", "a message of the program's own"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(ReasonText(ctx, c.reason), c.said);
    }
    // Without language strings each is said in English, as made.
    ProgramContext english;
    for (const auto& c : cases) EXPECT_EQ(ReasonText(english, c.reason), c.reason);
    // The English words of the system's reasons are the system's own.
    for (int err : {EACCES, EROFS, ENOSPC, EISDIR, ENOENT, ENOTDIR, ELOOP}) EXPECT_EQ(SystemReason(err), std::strerror(err));
}

TEST_F(TempFolder, NamesUpToTheSystemLimitSave) {
    for (std::size_t length : {240u, 245u, 250u, 255u}) {
        const std::string name = std::string(length - 6, 'n') + ".tundo";
        ASSERT_EQ(name.size(), length);
        std::string error;
        ASSERT_TRUE(WriteFileAtomic(Path(name), "first", &error)) << length << ": " << error;
        ASSERT_TRUE(WriteFileAtomic(Path(name), "second", &error)) << length << ": " << error;
        std::string back;
        ASSERT_TRUE(ReadFileBytes(Path(name), back));
        EXPECT_EQ(back, "second");
        RemoveFile(Path(name));
    }
    EXPECT_EQ(std::system(("test -z \"$(ls -A '" + dir_ + "')\"").c_str()), 0);
    // Two long names that begin alike get different temporary names.
    const std::string a = std::string(250, 'a') + "x1";
    const std::string b = std::string(250, 'a') + "x2";
    EXPECT_NE(TemporaryPrefix(a, 255), TemporaryPrefix(b, 255));
    EXPECT_LE(TemporaryPrefix(a, 255).size() + 6, 255u);
    // A multi-byte character is not cut in half.
    std::string utf8;
    for (int i = 0; i < 120; ++i) utf8 += "\xC3\xA8";  // "è"
    const std::string prefix = TemporaryPrefix(utf8, 255);
    const std::size_t kept = prefix.find('~') - 1;
    EXPECT_EQ(kept % 2, 0u) << prefix;
}

namespace {

// Another process that holds a lock on a file as a save holds its temporary
// file; Kill() ends it as a kill during a save would.
class HoldingProcess {
public:
    explicit HoldingProcess(const std::string& path) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            const int fd = ::open(path.c_str(), O_RDONLY);
            const char ok = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
            (void)!::write(ready[1], &ok, 1);
            for (;;) ::pause();
        }
        ::close(ready[1]);
        char ok = 'n';
        held_ = pid_ > 0 && ::read(ready[0], &ok, 1) == 1 && ok == 'y';
        ::close(ready[0]);
    }
    ~HoldingProcess() { Kill(); }
    HoldingProcess(const HoldingProcess&) = delete;
    HoldingProcess& operator=(const HoldingProcess&) = delete;
    bool Held() const { return held_; }
    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    bool held_ = false;
};

enum class Holder { Nobody, RunningSave, KilledSave };

struct LeftOverCase {
    const char* name;
    int minutesOld;
    Holder holder;
    bool folder;
    bool kept;
};

}  // namespace

// A save removes the temporary files of its own target that no save holds
// (a save killed after it made its temporary file, of any age) and keeps
// those a running save holds, however old, and everything else.
TEST_F(TempFolder, SaveRemovesOnlyLeftOverTemporariesOfItsTarget) {
    const LeftOverCase cases[] = {
        {".box.tundo.tmpAbC123", 11, Holder::Nobody, false, false},
        {".box.tundo.tmpXyZ789", 2, Holder::Nobody, false, false},
        {".box.tundo.tmpKiL001", 0, Holder::KilledSave, false, false},
        {".box.tundo.tmpRuN002", 0, Holder::RunningSave, false, true},
        {".box.tundo.tmpRuN060", 60, Holder::RunningSave, false, true},
        {".other.tundo.tmpAbC123", 60, Holder::Nobody, false, true},
        {".box.tundo.tmpAbC12", 60, Holder::Nobody, false, true},
        {".box.tundo.tmpDiR060", 60, Holder::Nobody, true, true},
    };
    const std::string target = Path("box.tundo");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteFileAtomic(target, "v1"));
        const std::string left = Path(c.name);
        if (c.folder) {
            ASSERT_TRUE(CreateFolders(left));
        } else {
            std::ofstream(left) << "left";
        }
        std::unique_ptr<HoldingProcess> holder;
        if (c.holder != Holder::Nobody) {
            holder = std::make_unique<HoldingProcess>(left);
            ASSERT_TRUE(holder->Held());
            if (c.holder == Holder::KilledSave) holder->Kill();
        }
        MakeOld(left, c.minutesOld);
        ASSERT_TRUE(WriteFileAtomic(target, "v2"));
        EXPECT_EQ(FileExists(left, true), c.kept);
        std::string back;
        ASSERT_TRUE(ReadFileBytes(target, back));
        EXPECT_EQ(back, "v2");
        holder.reset();
        std::filesystem::remove_all(left);
    }
    // The saves left no temporary file of their own.
    EXPECT_EQ(std::system(("test \"$(ls -A '" + dir_ + "')\" = box.tundo").c_str()), 0);
}

TEST_F(TempFolder, ReplacedFileKeepsOwnerAndGroup) {
    if (geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
    const std::string target = Path("shared.spk");
    ASSERT_TRUE(WriteFileAtomic(target, "one"));
    ASSERT_EQ(::chown(target.c_str(), 1234, 5678), 0);
    ::chmod(target.c_str(), 0604);
    ASSERT_TRUE(WriteFileAtomic(target, "two"));
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 1234u);
    EXPECT_EQ(st.st_gid, 5678u);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
}

TEST_F(TempFolder, CreatesNestedFolders) {
    EXPECT_TRUE(CreateFolders(Path("a/b/c")));
    EXPECT_TRUE(FolderExists(Path("a/b/c")));
    EXPECT_TRUE(CreateFolders(Path("a/b/c")));
}

TEST(TextDecoding, Utf8KeptWindows1252Converted) {
    EXPECT_EQ(DecodeText("perch\xC3\xA9"), "perch\xC3\xA9");
    EXPECT_EQ(DecodeText("\xEF\xBB\xBFtesto"), "testo");
    EXPECT_EQ(DecodeText("perch\xE9 \x80"), "perch\xC3\xA9 \xE2\x82\xAC");
    EXPECT_EQ(DecodeText("\xC3"), "\xC3\x83");  // truncated sequence: not UTF-8
    EXPECT_EQ(EncodeWindows1252("perch\xC3\xA9 \xE2\x82\xAC \xE4\xB8\xAD"), "perch\xE9 \x80 ?");
    EXPECT_EQ(ToCrLf("a\nb\r\nc\rd"), "a\r\nb\r\nc\r\nd");
}

// A file that is not UTF-8 as a whole is read a line at a time: a UTF-8 file
// with one line of Windows-1252 (a path written by another system) keeps its
// other lines, and a Windows-1252 file reads as it always did.
TEST(TextDecoding, EachLineOfAMixedFileIsReadInItsOwnEncoding) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"UTF-8 lines around a Windows-1252 path",
         "\"Caff\xC3\xA8 \xE2\x82\xAC\"\r\n\"/home/k/Woofer-\xE9.spk\"\r\n\"perch\xC3\xA9\"\r\n",
         "\"Caff\xC3\xA8 \xE2\x82\xAC\"\r\n\"/home/k/Woofer-\xC3\xA9.spk\"\r\n\"perch\xC3\xA9\"\r\n"},
        {"LF and CR line ends", "\xC3\xA8\n\xE8\r\xC3\xA8", "\xC3\xA8\n\xC3\xA8\r\xC3\xA8"},
        {"a byte-order mark before a Windows-1252 line", "\xEF\xBB\xBF\xE8\r\n\xC3\xA8", "\xC3\xA8\r\n\xC3\xA8"},
        {"an old Windows-1252 file", "\"Cassa \xE0 tre vie\"\r\n\"\x80 12\"\r\n\"/old/Woofer-\xE9.spk\"\r\n",
         "\"Cassa \xC3\xA0 tre vie\"\r\n\"\xE2\x82\xAC 12\"\r\n\"/old/Woofer-\xC3\xA9.spk\"\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeText(c.bytes), c.text);
    }
}

// Windows editors save "Unicode" text as UTF-16 behind a byte-order mark;
// such a file reads as the same text, whichever byte order it has.
TEST(TextDecoding, Utf16WithItsMarkIsReadAsText) {
    auto utf16 = [](std::u16string_view text, bool bigEndian) {
        std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        for (char16_t unit : text) {
            const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
            bytes += bigEndian ? high : low;
            bytes += bigEndian ? low : high;
        }
        return bytes;
    };
    struct Case {
        const char* name;
        std::u16string_view text;
        std::string utf8;
    } cases[] = {
        {"numbers and line ends", u"20 85,3\r\n200\t90\r\n", "20 85,3\r\n200\t90\r\n"},
        {"letters beyond ASCII", u"\"Caff\u00E8 \u20AC\"", "\"Caff\xC3\xA8 \xE2\x82\xAC\""},
        {"a character beyond the first plane", u"a\U0001D11Eb", "a\xF0\x9D\x84\x9E" "b"},
        {"a lone surrogate", u"a\xD834" u"b", "a\xEF\xBF\xBD" "b"},
    };
    for (const Case& c : cases) {
        for (bool bigEndian : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (bigEndian ? ", big-endian" : ", little-endian"));
            EXPECT_EQ(DecodeText(utf16(c.text, bigEndian)), c.utf8);
        }
    }
    // A last odd byte is half a character.
    EXPECT_EQ(DecodeText(std::string("\xFF\xFE" "a\0" "b", 5)), "a\xEF\xBF\xBD");
}

TEST(SpecialFolders, FollowXdgVariables) {
    std::string home = getenv("HOME") ? getenv("HOME") : "";
    const zeph::testing::TempFolder temp("zeph-home");
    std::string fakeHome = temp.path();
    setenv("HOME", fakeHome.c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(GetSpecialFolder(kFolderAppData), fakeHome + "/.local/share");
    EXPECT_EQ(GetSpecialFolder(kFolderDocuments), fakeHome + "/Documents");
    CreateFolders(fakeHome + "/.config");
    WriteFileAtomic(fakeHome + "/.config/user-dirs.dirs", "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Documenti/\"\n");
    EXPECT_EQ(GetSpecialFolder(kFolderDocuments), fakeHome + "/Documenti");
    setenv("XDG_DATA_HOME", "/srv/data/", 1);
    EXPECT_EQ(GetSpecialFolder(kFolderAppData), "/srv/data");
    setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored
    EXPECT_EQ(GetSpecialFolder(kFolderAppData), fakeHome + "/.local/share");
    EXPECT_EQ(GetSpecialFolder(99), "");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", home.c_str(), 1);
}
