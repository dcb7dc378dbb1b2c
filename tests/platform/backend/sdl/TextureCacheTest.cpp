/*
 * Checks which textures the cache gives up and how it counts those it keeps. Each test builds a
 * cache with its own byte and entry budgets, inserts tiny real textures under a byte count the
 * test chooses, then looks at the keys left. A successful find or findBetween also marks its entry
 * as recent, so the order of lookups, even those inside expectations, affects what is dropped
 * next.
 */
#include "platform/backend/sdl/TextureCache.h"

#include <string>

#include <gtest/gtest.h>

namespace platform::sdl {
namespace {

/// Real textures of a software renderer: the cache owns and frees them.
class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        target_.reset(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888));
        ASSERT_TRUE(target_) << SDL_GetError();
        renderer_.reset(SDL_CreateSoftwareRenderer(target_.get()));
        ASSERT_TRUE(renderer_) << SDL_GetError();
    }
    void TearDown() override {
        cache_.reset();  // textures before their renderer
        // The renderer draws into target_, which is therefore left to be freed later with the
        // fixture.
        renderer_.reset();
    }
    TexturePtr texture() {
        return TexturePtr(
            SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 2, 2));
    }
    TextureCache<std::string>& cache(std::size_t maxBytes, std::size_t maxEntries) {
        // Replaces any cache made before, so a reference from an earlier call is no longer valid.
        cache_ = std::make_unique<TextureCache<std::string>>(maxBytes, maxEntries);
        return *cache_;
    }

    SurfacePtr target_;
    RendererPtr renderer_;
    std::unique_ptr<TextureCache<std::string>> cache_;
};

TEST_F(TextureCacheTest, DropsTheLeastRecentlyUsedOnceOverItsEntryBudget) {
    // Four textures of 16 bytes come to 64, far below 1000, so only the limit of three entries can
    // force one out.
    auto& c = cache(1000, 3);
    for (const char* key : {"a", "b", "c"}) c.insert(key, texture(), 16);
    ASSERT_NE(c.find("a"), nullptr);  // "a" is now more recent than "b"
    c.insert("d", texture(), 16);
    EXPECT_EQ(c.size(), 3u);
    EXPECT_EQ(c.find("b"), nullptr);
    for (const char* key : {"a", "c", "d"}) EXPECT_NE(c.find(key), nullptr) << key;
}

TEST_F(TextureCacheTest, FindsTheFirstAcceptedKeyBetweenTwoAndMarksItRecent) {
    auto& c = cache(1000, 3);
    for (const char* key : {"a1", "b1", "b2"}) c.insert(key, texture(), 16);
    auto endsIn2 = [](const std::string& k) { return k.back() == '2'; };
    // '~' sorts after letters and digits, so the range takes in both "b1" and "b2"; the first is
    // turned down and the second returned.
    EXPECT_EQ(c.findBetween("b", "b~", endsIn2), c.find("b2"));
    EXPECT_EQ(c.findBetween("a", "a~", endsIn2), nullptr);
    EXPECT_EQ(c.findBetween("c", "c~", endsIn2), nullptr);
    ASSERT_NE(c.findBetween("a", "a~", [](const std::string&) { return true; }), nullptr);  // "a1" now recent
    // "a1" is the oldest by insertion but was just marked recent, so "b1" goes instead. Its
    // rejection in the search above did not count as a use.
    c.insert("d", texture(), 16);
    EXPECT_EQ(c.find("b1"), nullptr);
    EXPECT_NE(c.find("a1"), nullptr);
}

TEST_F(TextureCacheTest, KeepsWithinItsByteBudgetButAlwaysKeepsTheNewest) {
    auto& c = cache(100, 50);
    // Three textures make 90 bytes and a fourth would make 120, so the byte budget acts long
    // before the limit of 50 entries.
    for (int i = 0; i < 40; ++i) c.insert("size " + std::to_string(i), texture(), 30);  // a resize storm
    EXPECT_LE(c.bytes(), 100u);
    EXPECT_NE(c.find("size 39"), nullptr);

    // Larger than the whole budget: everything else goes, yet the entry just inserted stays, so
    // the returned pointer is usable.
    SDL_Texture* huge = c.insert("huge", texture(), 500);
    EXPECT_EQ(c.find("huge"), huge);
    EXPECT_EQ(c.size(), 1u);
    EXPECT_EQ(c.bytes(), 500u);
}

TEST_F(TextureCacheTest, ReplacingAKeyCountsItsBytesOnce) {
    auto& c = cache(100, 10);
    c.insert("a", texture(), 40);
    // Even 40 + 50 stays within 100, so eviction cannot hide a replaced entry that is still being
    // counted.
    SDL_Texture* second = c.insert("a", texture(), 50);
    EXPECT_EQ(c.size(), 1u);
    EXPECT_EQ(c.bytes(), 50u);
    EXPECT_EQ(c.find("a"), second);
}

// A dialog that grows in draws its picture at every size on the way; once it holds still, the
// sizes it passed through go, while a picture shown at one size only stays however old.
TEST_F(TextureCacheTest, DropsTheSizesAPictureHasOutgrown) {
    auto& c = cache(1000, 100);
    const auto picture = [](const std::string& key) { return key.substr(0, key.find('@')); };
    c.setNow(1);
    for (const char* key : {"panel@85", "panel@90", "menu@100"}) c.insert(key, texture(), 16);
    c.setNow(2);
    c.insert("panel@100", texture(), 16);
    c.setNow(5);
    ASSERT_NE(c.find("panel@100"), nullptr);
    // The small panels were last used at 1 and "panel@100" at 5, so both go. "menu@100" is as old,
    // but has no newer size. Two entries of 16 bytes remain, hence 32.
    EXPECT_EQ(c.dropOutgrown(1.5, picture), 2u);
    EXPECT_EQ(c.find("panel@85"), nullptr);
    EXPECT_EQ(c.find("panel@90"), nullptr);
    EXPECT_NE(c.find("panel@100"), nullptr);
    EXPECT_NE(c.find("menu@100"), nullptr) << "nothing newer of its own";
    EXPECT_EQ(c.bytes(), 32u);
    EXPECT_EQ(c.dropOutgrown(10, picture), 0u) << "the newest size of each picture stays";
}

}  // namespace
}  // namespace platform::sdl
