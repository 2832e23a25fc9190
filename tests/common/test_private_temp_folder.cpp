// The private folder of the files handed to another program.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "common/private_temp_folder.h"
#include "support/service_test_support.h"

namespace zeph {
namespace {

// Two folders made with the same prefix get different paths. The root is given once with a
// trailing slash and once without, and a's parent must still equal the root exactly.
TEST(PrivateTempFolder, IsPrivateDistinctAndRemovedWithItsFiles) {
    testing::TempFolder root;
    std::string first;
    {
        PrivateTempFolder a, b;
        ASSERT_TRUE(a.Create("zeph-x-", nullptr, root.path() + "/"));
        ASSERT_TRUE(b.Create("zeph-x-", nullptr, root.path()));
        EXPECT_NE(a.Path(), b.Path());
        EXPECT_EQ(std::filesystem::path(a.Path()).parent_path(), root.path());
        // lstat does not follow a symbolic link, so the mode checked belongs to the folder entry
        // itself: a directory with exactly 0700 and no other bits.
        struct stat st {};
        ASSERT_EQ(::lstat(a.Path().c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 07777, 0700u);

        // File only builds the path under the folder. The test creates the file itself, and the
        // file must still be gone at scope end.
        first = a.File("TempSpeaker.spk");
        EXPECT_EQ(first, a.Path() + "/TempSpeaker.spk");
        std::ofstream(first) << "x";

        // Moving hands the folder over; the moved-from object removes nothing.
        PrivateTempFolder c = std::move(a);
        EXPECT_FALSE(a.Valid());
        EXPECT_TRUE(std::filesystem::exists(first));
    }
    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_TRUE(std::filesystem::is_empty(root.path()));
}

TEST(PrivateTempFolder, AFolderFilledByAnotherProgramIsLeftAndAMissingRootIsReported) {
    testing::TempFolder root;
    PrivateTempFolder folder;
    ASSERT_TRUE(folder.Create("zeph-x-", nullptr, root.path()));
    const std::string path = folder.Path();
    std::ofstream(path + "/backup.bak") << "kept";
    // Unlike the file named through File in the previous test, a file written straight into the
    // folder stays after Remove, yet the object is no longer valid.
    folder.Remove();
    EXPECT_FALSE(folder.Valid());
    EXPECT_TRUE(std::filesystem::exists(path + "/backup.bak"));

    PrivateTempFolder missing;
    std::string error;
    // A root that does not exist makes Create return false, fill the error text and leave the
    // object invalid.
    EXPECT_FALSE(missing.Create("zeph-x-", &error, root.path() + "/no/such"));
    EXPECT_FALSE(missing.Valid());
    EXPECT_FALSE(error.empty());
}

// TMPDIR changes the process environment. The previous value is put back, and if there was none
// the variable stays unset from the unsetenv step.
TEST(PrivateTempFolder, TheSystemRootComesFromTmpdirWhenItIsAbsolute) {
    const char* saved = std::getenv("TMPDIR");
    const std::string before = saved ? saved : "";
    ::setenv("TMPDIR", "/var/tmp/", 1);
    // An absolute TMPDIR has its trailing slash dropped; a relative or missing one falls back to
    // /tmp.
    EXPECT_EQ(SystemTempRoot(), "/var/tmp");
    ::setenv("TMPDIR", "relative", 1);
    EXPECT_EQ(SystemTempRoot(), "/tmp");
    ::unsetenv("TMPDIR");
    EXPECT_EQ(SystemTempRoot(), "/tmp");
    if (saved) ::setenv("TMPDIR", before.c_str(), 1);
}

}  // namespace
}  // namespace zeph
