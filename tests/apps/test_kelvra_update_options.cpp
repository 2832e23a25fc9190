// The driver program's update check takes its update folder from the build
// and its two switches from the settings; only a plain https folder lets it
// reach the network.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver-editor/widgets/kelvra_main_window.h"

namespace zeph {
namespace {

class CountingFetcher : public TextFetcher {
public:
    std::vector<std::string> asked;
    bool Fetch(const std::string& url, std::string& body) override {
        asked.push_back(url);
        body = "2,9,9,KelvraSetup.exe";
        return true;
    }
};

TEST(KelvraUpdateOptions, OnlyAnHttpsFolderFromTheBuildIsAsked) {
    SettingsFile settings("unused", KelvraSettingDefaults());
    settings.ApplyDefaults();
    settings.Environment[kelvra_settings::Aggiornamento] = Variant(true);
    settings.Environment[kelvra_settings::AggiornamentoAutomatico] = Variant(false);
    struct Case {
        const char* address;
        const char* folder;  // "" : no network access at all
    } cases[] = {
        {"", ""},
        {"https://updates.example.org/kelvra/", "https://updates.example.org/kelvra"},
        {"http://updates.example.org/kelvra", ""},
        {"file:///tmp/kelvra", ""},
        {"https://updates.example.org/k?x=1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        const UpdateCheckOptions options = KelvraUpdateOptions(settings, {2, 0, 0}, c.address, "?fakeParam=101010");
        EXPECT_TRUE(options.enabled);
        EXPECT_FALSE(options.automatic);
        EXPECT_EQ(options.baseAddress, c.folder);
        ProgramContext ctx;
        CountingFetcher fetcher;
        const UpdateOffer offer = CheckForUpdate(ctx, fetcher, options);
        if (*c.folder) {
            ASSERT_EQ(fetcher.asked.size(), 1u);
            EXPECT_EQ(fetcher.asked[0].rfind(std::string(c.folder) + "/", 0), 0u) << fetcher.asked[0];
            EXPECT_TRUE(offer.newer);
            EXPECT_EQ(offer.downloadAddress, std::string(c.folder) + "/KelvraSetup.exe");
        } else {
            EXPECT_TRUE(fetcher.asked.empty());
            EXPECT_FALSE(offer.newer);
        }
    }

    // The settings' switches: the check off asks nothing even with a folder.
    settings.Environment[kelvra_settings::Aggiornamento] = Variant(false);
    settings.Environment[kelvra_settings::AggiornamentoAutomatico] = Variant(true);
    const UpdateCheckOptions off = KelvraUpdateOptions(settings, {2, 0, 0}, "https://updates.example.org", "");
    EXPECT_FALSE(off.enabled);
    EXPECT_TRUE(off.automatic);
    ProgramContext ctx;
    CountingFetcher fetcher;
    EXPECT_FALSE(CheckForUpdate(ctx, fetcher, off).newer);
    EXPECT_TRUE(fetcher.asked.empty());
}

}  // namespace
}  // namespace zeph
