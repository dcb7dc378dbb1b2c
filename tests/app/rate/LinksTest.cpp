// Which address a link of the scene data opens: the store and web links as they stand, a page the
// game ships as the URL of its file.

#include "app/rate/Links.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "support/EngineHarness.h"

namespace game {
namespace {

class LinksTest : public support::EngineHarness {
protected:
    // An asset folder of its own whose path needs escaping in a URL.
    LinksTest() : EngineHarness(support::fixtureDir("audio"), {pages()}) {}
    static std::filesystem::path pages() {
        static const support::TempDir folder;
        const auto root = folder.path() / "odd #folder%";
        std::filesystem::create_directories(root / "help");
        std::ofstream(root / "help" / "rules.html") << "<p>rules</p>";
        return root;
    }
};

TEST_F(LinksTest, TheShippedPrivacyPolicyOpensAsTheFileAmongTheAssets) {
    start();
    const auto page = std::filesystem::path(DT_SOURCE_ASSETS) / "privacy" / "privacy.html";
    ASSERT_TRUE(std::filesystem::exists(page));
    const std::string address = linkAddress("privacy/privacy.html");
    ASSERT_EQ(address.rfind("file:///", 0), 0u) << address;
    EXPECT_EQ(std::filesystem::path(address.substr(7)), std::filesystem::absolute(page).lexically_normal());
}

TEST_F(LinksTest, LinksResolveByKind) {
    start();
    const std::string escapedRoot = [] {
        std::string s = std::filesystem::absolute(pages()).lexically_normal().generic_string();
        std::string out;
        for (char c : s) out += c == ' ' ? "%20" : c == '#' ? "%23" : c == '%' ? "%25" : std::string(1, c);
        return out;
    }();
    const struct {
        const char* link;
        std::string address;
    } cases[] = {
        {"market://details?id=com.quillmoor.dicetable", "market://details?id=com.quillmoor.dicetable"},
        {"https://dicetable.example/privacy", "https://dicetable.example/privacy"},
        {"help/rules.html", "file://" + escapedRoot + "/help/rules.html"},
        {"help/missing.html", ""},
        {"../privacy/privacy.html", ""},  // never beside an asset folder
        {"help/../../privacy/privacy.html", ""},
        {"/etc/passwd", ""},  // nor anywhere else on the machine
        {"", ""},
        {"1http://x", ""},  // not a scheme: a path that is not shipped
    };
    for (const auto& c : cases) EXPECT_EQ(linkAddress(c.link), c.address) << c.link;
}

}  // namespace
}  // namespace game
