// Every fuzz target replayed on its corpus: the checked-in seeds of each
// reader and the reproducer of every fault a fuzz run found. A reader that
// crashes, trips a sanitizer or breaks a target's check on any of them fails
// its test; the file it was reading is named on the error output.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "fuzz_target.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace zeph::fuzz {

namespace {

std::map<std::string, Target>& Targets() {
    static std::map<std::string, Target> targets;
    return targets;
}

// The file being replayed, for the report of a crash.
char g_current[4096] = "";

void SayWhichInput() {
    const char* prefix = "\nfuzz replay: the input was ";
    (void)!::write(2, prefix, std::strlen(prefix));
    (void)!::write(2, g_current, std::strlen(g_current));
    (void)!::write(2, "\n", 1);
}

void OnFatalSignal(int signal) {
    SayWhichInput();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

std::vector<std::filesystem::path> CorpusFiles(const std::string& target) {
    std::vector<std::filesystem::path> files;
    const std::filesystem::path folder = std::filesystem::path(ZEPH_FUZZ_CORPUS_DIR) / target;
    if (!std::filesystem::is_directory(folder)) return files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

class Replay : public ::testing::Test {
public:
    Replay(std::string name, Target target) : name_(std::move(name)), target_(target) {}
    void TestBody() override {
        const std::vector<std::filesystem::path> files = CorpusFiles(name_);
        ASSERT_FALSE(files.empty()) << "fuzz/corpus/" << name_ << " holds no seed";
        for (const std::filesystem::path& file : files) {
            std::ifstream in(file, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::snprintf(g_current, sizeof g_current, "%s", file.string().c_str());
            EXPECT_EQ(target_(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0) << file;
        }
        g_current[0] = 0;
    }

private:
    std::string name_;
    Target target_;
};

// Every target has a corpus and every corpus a target.
TEST(FuzzCorpus, EveryTargetHasSeedsAndEveryCorpusATarget) {
    std::size_t sources = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ZEPH_FUZZ_SOURCE_DIR)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("fuzz_", 0) == 0 && entry.path().extension() == ".cpp") ++sources;
    }
    EXPECT_EQ(Targets().size(), sources) << "a fuzz_*.cpp without ZEPH_FUZZ_TARGET";
    for (const auto& entry : std::filesystem::directory_iterator(ZEPH_FUZZ_CORPUS_DIR))
        EXPECT_TRUE(Targets().count(entry.path().filename().string())) << entry.path() << " has no fuzz target";
    for (const auto& [name, target] : Targets()) EXPECT_FALSE(CorpusFiles(name).empty()) << name;
}

}  // namespace

bool RegisterTarget(const char* name, Target target) {
    Targets()[name] = target;
    return true;
}

}  // namespace zeph::fuzz

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    for (int signal : {SIGSEGV, SIGILL, SIGABRT, SIGFPE, SIGBUS}) std::signal(signal, zeph::fuzz::OnFatalSignal);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(zeph::fuzz::SayWhichInput);
#endif
    for (const auto& [name, target] : zeph::fuzz::Targets()) {
        const zeph::fuzz::Target t = target;
        const std::string n = name;
        ::testing::RegisterTest("FuzzReplay", name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                                [n, t]() -> ::testing::Test* { return new zeph::fuzz::Replay(n, t); });
    }
    return RUN_ALL_TESTS();
}
