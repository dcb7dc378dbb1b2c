// The consent panel's privacy link opens the policy page that ships with the game, not a web
// address that may not exist.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/DriveHarness.h"

namespace {

class SplashLinkTest : public support::DriveHarness {
protected:
    SplashLinkTest() : DriveHarness(support::gameSceneDir()) {}
};

TEST_F(SplashLinkTest, ThePrivacyLinkOpensTheShippedPage) {
    openSession();
    expectOk("load 0");
    expectOk("frames 2");
    expectOk("requests");
    expectOk("press Canvas/PrivacyPolicyPanel/Panel/PrivacyLink");
    const nlohmann::json requests = expectOk("requests")["requests"];
    ASSERT_EQ(requests.size(), 1u) << requests.dump();
    const std::string url = requests[0].value("url", "");
    const auto page = std::filesystem::absolute(std::filesystem::path(DT_SOURCE_ASSETS) / "privacy" / "privacy.html");
    EXPECT_EQ(url, "file://" + page.lexically_normal().generic_string());
}

}  // namespace
