#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "common/files.h"
#include "common/special_folders.h"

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
    void SetUp() override {
        char pattern[] = "/tmp/zeph-files-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    std::string dir_;
};

TEST_F(TempFolder, ExistenceIsExactWithoutWildcards) {
    ASSERT_TRUE(WriteFileAtomic(Path("box.pgt"), "x"));
    ASSERT_TRUE(WriteFileAtomic(Path(".hidden"), "x"));
    EXPECT_TRUE(FileExists(Path("box.pgt")));
    EXPECT_FALSE(FileExists(Path("*.pgt")));
    EXPECT_FALSE(FileExists(Path("box.PGT")));
    EXPECT_FALSE(FileExists(Path(".hidden")));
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

TEST(SpecialFolders, FollowXdgVariables) {
    std::string home = getenv("HOME") ? getenv("HOME") : "";
    char pattern[] = "/tmp/zeph-home-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::string fakeHome = pattern;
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
    std::system(("rm -rf '" + fakeHome + "'").c_str());
}
