/*
 * Checks how rewards travel from a watched video to the behaviours that registered for them. The
 * first test takes the registration list alone; the others run a scene whose ads load and pay out
 * on the game's clock, so each step is followed by enough frames for its report to be heard.
 * Expected counts include the registration that the screen's AdsCallManager holds besides the
 * item's own. The lists are static and outlive a scene, which is why the fixture empties them
 * before it loads one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ads/AdManager.h"
#include "app/ads/AdsCallManager.h"
#include "app/ads/Registrations.h"
#include "app/ads/VideoRewarded.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/services/RecordingServices.h"
#include "support/EngineHarness.h"

namespace game {
namespace {

using ::testing::ElementsAre;

TEST(AdsRegistrationsTest, ARemovalTakesTheOwnersLatestAndACallRunsWhatWasThereWhenItBegan) {
    RegistrationList<int()> list;
    std::vector<std::string> ran;
    const RegistrationOwner a = newRegistrationOwner(), b = newRegistrationOwner();
    list.add(a, [&] { ran.push_back("a1"); return 1; });
    // The list is a1, b, a2 until remove(a) takes a2. The first call then runs a1 and b and
    // answers 2; the handler b adds waits for the second call, which runs a1 and "b again" and
    // answers 9.
    list.add(b, [&] {
        ran.push_back("b");
        list.remove(b);  // removes itself while the call goes on
        list.add(b, [&] { ran.push_back("b again"); return 9; });
        return 2;
    });
    list.add(a, [&] { ran.push_back("a2"); return 3; });
    list.remove(a);
    EXPECT_EQ(list.countOf(a), 1u);
    EXPECT_EQ(list(), 2) << "the last handler's answer";
    EXPECT_THAT(ran, ElementsAre("a1", "b"));
    EXPECT_EQ(list(), 9);
    list.clear();
    EXPECT_EQ(list(), 0) << "no handler: the empty answer";
}

/// The ad behaviours on a real engine with its house ads, over a small scene: the kept ad
/// manager, a screen's AdsCallManager, and one locked item (number 7) with its notice.
class AdsBehavioursTest : public support::EngineHarness {
protected:
    AdsBehavioursTest() : EngineHarness(support::fixtureDir("ads")) {}

    void SetUp() override {
        EngineHarness::SetUp();
        // The lists are the process's: each test starts with none of another's registrations.
        AdManager::videoRewardComplete.clear();
        AdManager::videoRewardComplete_dailyReward.clear();
        AdsCallManager::callWatchAds_VideoReward.clear();
        load(0);
        ads().setLoadSeconds(kLoad);
        steps(1);
    }

    platform::HouseAds& ads() { return engine_->recording().houseAds(); }
    AdManager& manager() { return *AdManager::instance.get(); }
    // Looked up afresh each time, so after a scene change it is the new scene's item and never a
    // stale one.
    VideoRewarded& item() { return *node("Item")->get<VideoRewarded>(); }
    int flag() { return engine_->prefs().getInt("checkCount7"); }
    // Counts since the engine started, not since the last look. Starting the scene asks for no
    // video, so a test's first request makes it 1.
    std::size_t loadsAskedFor() { return ads().state().requests.size(); }
    /// Frames until the next load has been heard.
    void loadHeard() { runFor(kLoad + 2 * support::kFrame); }
    void videoReady() {
        manager().RequestAndLoadRewardedAd();
        loadHeard();
    }
    // Needs a show already asked for. The first two frames let the video open, the last two let
    // the reward reach its handlers on the main thread.
    void videoPlaysAndIsEarned() {
        steps(2);
        ads().earnNow();
        steps(2);
    }

    static constexpr float kLoad = 0.1f;
};

TEST_F(AdsBehavioursTest, TheFirstManagerStaysTheOneEveryCallerReaches) {
    AdManager* first = AdManager::instance.get();
    ASSERT_NE(first, nullptr);
    // Loading the scene again brings a manager of its own, yet both the static handle and a search
    // by name must still give the first one.
    engine_->loadScene(0);  // a second manager, kept too
    steps(1);
    EXPECT_EQ(AdManager::instance.get(), first);
    EXPECT_EQ(engine_->find("AdManager")->get<AdManager>(), first);
}

// A video whose load found no ad never loads: the next check asks for a new one. One that is still
// on its way is left to arrive.
TEST_F(AdsBehavioursTest, AVideoIsAskedForAgainAfterAFailedLoadButNotWhileOneIsOnItsWay) {
    ads().setFill(false);
    manager().RequestAndLoadRewardedAd();
    loadHeard();
    EXPECT_EQ(loadsAskedFor(), 1u);
    // IsVideoLoaded is more than a query: finding a failed video, it asks for the next. The number
    // and order of these checks therefore decide the request counts.
    EXPECT_FALSE(manager().IsVideoLoaded());
    EXPECT_EQ(loadsAskedFor(), 2u) << "the failed video is replaced";
    EXPECT_FALSE(manager().IsVideoLoaded());
    EXPECT_EQ(loadsAskedFor(), 2u) << "the new one is on its way";
    // Too late for request 2, which was made while there was no fill. The check after it fails
    // asks for request 3, and that one loads.
    ads().setFill(true);
    loadHeard();
    EXPECT_FALSE(manager().IsVideoLoaded()) << "that one found no ad either";
    loadHeard();
    EXPECT_TRUE(manager().IsVideoLoaded());
    EXPECT_EQ(loadsAskedFor(), 3u);
}

TEST_F(AdsBehavioursTest, AShowAskedForBeforeAnyVideoAsksForOneAndSaysSo) {
    // Empties the log, so that the lines compared below come from this show alone.
    platform::Log::takeCapturedLines();
    manager().ShowRewardedAd();
    EXPECT_THAT(platform::Log::takeCapturedLines(), ElementsAre("Requesting Rewarded Ad.", "Rewarded ad is not ready yet."));
    EXPECT_EQ(loadsAskedFor(), 1u);
}

TEST_F(AdsBehavioursTest, WithoutAVideoTheNoticeShowsForASecondAndTheRegistrationStays) {
    item().RewardeddWatchedBtn();
    EXPECT_TRUE(node("Notice")->activeSelf());
    EXPECT_EQ(loadsAskedFor(), 1u) << "no video object yet: one is asked for";
    // The two waits bracket the second: still shown at 0.9, gone by 1.1.
    runFor(0.9f);
    EXPECT_TRUE(node("Notice")->activeSelf());
    runFor(0.2f);
    EXPECT_FALSE(node("Notice")->activeSelf());
    EXPECT_EQ(AdManager::videoRewardComplete.size(), 2u) << "the item's and the screen's AdsCallManager's";
}

TEST_F(AdsBehavioursTest, AWatchTappedTwiceWithoutAVideoRunsItsRewardTwiceAndUnlocksOnce) {
    item().RewardeddWatchedBtn();
    // Every tap registers, video or not: three taps and the screen's AdsCallManager make the 4
    // below. The reward runs all three of the item's handlers, each writing the same flag and
    // removing one registration, which leaves 1.
    item().RewardeddWatchedBtn();
    loadHeard();
    item().RewardeddWatchedBtn();
    EXPECT_EQ(AdManager::videoRewardComplete.size(), 4u);
    videoPlaysAndIsEarned();
    EXPECT_EQ(flag(), 1);
    EXPECT_EQ(engine_->prefs().saved()["checkCount7"]["value"], 1) << "saved at once";
    EXPECT_FALSE(node("Item/Lock")->activeSelf());
    EXPECT_EQ(AdManager::videoRewardComplete.size(), 1u) << "each run took its registration away";
}

// The registration holds the item's number and a weak handle to its lock, not the behaviour: a
// reward after the screen has gone writes the flag and nothing else.
TEST_F(AdsBehavioursTest, ARewardAfterTheScreenHasGoneStillUnlocksTheItem) {
    videoReady();
    item().RewardeddWatchedBtn();
    steps(2);
    // The video is still showing when its screen goes. Of the two registrations, the
    // AdsCallManager's leaves with the screen and the item's is used up by the reward, so none
    // remain.
    engine_->loadScene(1);
    steps(1);
    ads().earnNow();
    steps(2);
    EXPECT_EQ(flag(), 1);
    EXPECT_EQ(AdManager::videoRewardComplete.size(), 0u);
}

TEST_F(AdsBehavioursTest, AnUnlockedItemsLockGoesInItsFirstFrame) {
    // Written before the scene loads, because the new item has to find it in its first frame.
    engine_->prefs().setInt("checkCount7", 1);
    engine_->loadScene(0);
    steps(1);
    EXPECT_FALSE(node("Item/Lock")->activeSelf());
}

TEST_F(AdsBehavioursTest, WhileTheDailyRewardIsChosenOnlyItsListHearsTheReward) {
    int daily = 0;
    // The handler refers to a local of this test while the list lives on, so it must not run after
    // the test; the next SetUp clears it.
    AdManager::videoRewardComplete_dailyReward.add(newRegistrationOwner(), [&daily] { ++daily; });
    manager().IsdailyRewardWatchVideo = true;
    videoReady();
    item().RewardeddWatchedBtn();
    videoPlaysAndIsEarned();
    EXPECT_EQ(daily, 1);
    EXPECT_EQ(flag(), 0);
    // The item's registration was not run, so it is still there beside the AdsCallManager's.
    EXPECT_EQ(AdManager::videoRewardComplete.size(), 2u);
}

TEST_F(AdsBehavioursTest, TheCallManagerRegistersWhileEnabledAndGrantsNothing) {
    EXPECT_EQ(AdsCallManager::callWatchAds_VideoReward.size(), 1u);
    AdsCallManager& calls = *node("Calls")->get<AdsCallManager>();
    platform::Log::takeCapturedLines();

    calls.ShowRewardedAd(0, node("Notice")->ref());
    EXPECT_TRUE(node("Notice")->activeSelf());
    EXPECT_THAT(platform::Log::takeCapturedLines(), ElementsAre("Requesting Rewarded Ad.", "Reward Not Avaible"));

    loadHeard();
    // Drops what was logged during the load. Below, "unlock 1" is the reward's type and amount as
    // Reward::text joins them.
    platform::Log::takeCapturedLines();
    calls.ShowRewardedAd(0, node("Notice")->ref());
    videoPlaysAndIsEarned();
    EXPECT_THAT(platform::Log::takeCapturedLines(),
                ElementsAre("Requesting Rewarded Ad.", "Rewarded Ad is Opening...", "Reward Earned unlock 1",
                            "Give Reward here", "Reward Given "));
    calls.ShowRewardedAd(2, node("Notice")->ref());
    // Called directly, without a video being watched. Contains is enough here, as the show before
    // it logs lines of its own.
    calls.GiveReward_EndOfWatchadsVideo();
    EXPECT_THAT(platform::Log::takeCapturedLines(), testing::Contains("Give Reward here"));

    // Disabling the node takes its registration away, and calling the empty list then answers
    // false, the default of its return type.
    node("Calls")->setActive(false);
    EXPECT_EQ(AdsCallManager::callWatchAds_VideoReward.size(), 0u);
    EXPECT_EQ(AdsCallManager::callWatchAds_VideoReward(node("Notice")->ref()), false);
}

}  // namespace
}  // namespace game
