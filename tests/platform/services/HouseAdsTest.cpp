/*
 * Steps HouseAds by hand through loads, shows, rewards and closes, and compares the events it
 * reports. The fixture owns the clock: what a test asks for, such as a load or a show, is reported
 * when frameEndsAfter next calls advanceTo at a time it is due. Listeners append to Heard from the
 * SDK's thread, and the test reads the list once advanceTo is back. Work meant for the game's
 * thread collects in HandedOver, where the tests count it.
 */
#include "platform/services/HouseAds.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

using ::testing::ElementsAre;

/// The game's thread as the SDK sees it: work handed over waits here until the test runs it.
class HandedOver : public MainThreadDispatcher {
public:
    // May be called from a thread other than the test's, so this and waiting() take the same lock
    // around work_.
    void post(std::function<void()> work) override {
        std::lock_guard lock(mutex_);
        work_.push_back(std::move(work));
    }
    std::size_t waiting() {
        std::lock_guard lock(mutex_);
        return work_.size();
    }

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> work_;
};

/// What the listeners heard, and on which thread. The listeners run on the SDK's thread; the test
/// reads only after advanceTo has returned, which waits for them.
struct Heard {
    std::vector<std::string> events;
    std::vector<std::thread::id> threads;
    void note(const std::string& event) {
        events.push_back(event);
        threads.push_back(std::this_thread::get_id());
    }
};

// Turns each callback into a short text, so a test can compare a whole run of events as one
// ordered list.
RewardedVideoEvents listeningTo(Heard& heard) {
    RewardedVideoEvents e;
    e.loaded = [&heard] { heard.note("loaded"); };
    e.failedToLoad = [&heard](const std::string& why) { heard.note("failed to load: " + why); };
    e.opening = [&heard] { heard.note("opening"); };
    e.failedToShow = [&heard](const std::string& why) { heard.note("failed to show: " + why); };
    e.earnedReward = [&heard](const Reward& r) { heard.note("earned " + r.text()); };
    e.closed = [&heard] { heard.note("closed"); };
    return e;
}

class HouseAdsTest : public ::testing::Test {
protected:
    HouseAdsTest() {
        ads_.setLoadSeconds(kLoad);
        ads_.setVideoSeconds(kVideo);
    }

    // Not loaded yet. Videos made here share heard_, so the events of several videos land in one
    // list.
    std::shared_ptr<RewardedVideo> video() {
        auto v = ads_.createRewardedVideo("unit");
        v->setEvents(listeningTo(heard_));
        return v;
    }
    /// Ends a frame at the SDK's clock plus `seconds`.
    void frameEndsAfter(double seconds) {
        // With 0 the clock stands still but a frame still ends, which is enough for a show or a
        // close to be carried out and reported.
        now_ += seconds;
        ads_.advanceTo(now_);
    }
    std::shared_ptr<RewardedVideo> loadedVideo() {
        auto v = video();
        v->load({});
        frameEndsAfter(kLoad);
        return v;
    }

    // Seconds on the clock that frameEndsAfter moves, passed to ads_ by the constructor.
    static constexpr double kLoad = 0.1, kVideo = 5;
    HandedOver mainThread_;
    std::vector<nlohmann::json> recorded_;
    HouseAds ads_{mainThread_, [this](nlohmann::json r) { recorded_.push_back(std::move(r)); }};
    Heard heard_;
    double now_ = 0;
};

TEST_F(HouseAdsTest, EveryEventOfAWatchedVideoComesFromTheSdksOwnThread) {
    auto v = loadedVideo();
    v->show();
    frameEndsAfter(0);
    ads_.earnNow();
    frameEndsAfter(0);
    ads_.closeNow();
    frameEndsAfter(0);
    EXPECT_THAT(heard_.events, ElementsAre("loaded", "opening", "earned unlock 1", "closed"));
    for (const std::thread::id& t : heard_.threads) {
        EXPECT_NE(t, std::this_thread::get_id());
        EXPECT_EQ(t, heard_.threads.front()) << "one thread reports everything";
    }
    EXPECT_EQ(mainThread_.waiting(), 3u) << "the screen opens, hears the reward and shuts, on the game's thread";
}

// Nothing is reported while the game's frame runs: only once the frame has ended at a time the
// work is due, so what a listener hands over runs in the next frame.
TEST_F(HouseAdsTest, ALoadReportsAtTheEndOfTheFirstFrameItsTimeHasPassed) {
    auto v = video();
    v->load({});
    frameEndsAfter(kLoad / 2);
    EXPECT_TRUE(heard_.events.empty());
    EXPECT_FALSE(v->isLoaded());
    // Two halves add up to exactly kLoad, so a load that is due at 0.1 has to report when the
    // clock reaches 0.1, not first in a later frame.
    frameEndsAfter(kLoad / 2);
    EXPECT_THAT(heard_.events, ElementsAre("loaded"));
    EXPECT_TRUE(v->isLoaded());
}

TEST_F(HouseAdsTest, WhetherALoadFillsIsSettledWhenItIsAskedFor) {
    auto filled = video();
    filled->load({});
    // Switched between the two requests, with neither reported yet: the first load still fills and
    // the second does not, although both come due in the same frame.
    ads_.setFill(false);
    auto unfilled = video();
    unfilled->load({});
    frameEndsAfter(kLoad);
    EXPECT_THAT(heard_.events, ElementsAre("loaded", "failed to load: No fill"));
    EXPECT_TRUE(filled->isLoaded());
    EXPECT_FALSE(unfilled->isLoaded());
}

TEST_F(HouseAdsTest, AShowThatCannotBeMadeReportsWhy) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<RewardedVideo>()> videoToShow;
        const char* heard;
    };
    const Case cases[] = {
        {"not loaded", [this] { return video(); }, "failed to show: The ad is not loaded"},
        {"asked to fail",
         [this] {
             auto v = loadedVideo();
             ads_.failNextShow();
             return v;
         },
         "failed to show: The ad could not be shown"},
        {"another showing",
         [this] {
             // The show is asked for here and carried out when the second loadedVideo() ends its
             // frame, so the first video is already playing by the time the case shows the second.
             loadedVideo()->show();
             return loadedVideo();
         },
         "failed to show: Another ad is showing"},
    };
    for (const Case& c : cases) {
        std::shared_ptr<RewardedVideo> v = c.videoToShow();
        // Drops the "loaded" and "opening" that preparing the case produced, so the check sees
        // what this show reports and nothing else.
        heard_.events.clear();
        v->show();
        frameEndsAfter(0);
        EXPECT_THAT(heard_.events, ElementsAre(c.heard)) << c.name;
        // The cases share ads_, so a video left showing by one of them is closed before the next
        // begins.
        ads_.closeNow();
        frameEndsAfter(0);
    }
}

TEST_F(HouseAdsTest, AFailedShowFailsOnceAndTheNextShowPlays) {
    auto v = loadedVideo();
    ads_.failNextShow();
    v->show();
    frameEndsAfter(0);
    // Shown again without a new load: the failed show leaves the video loaded, and failNextShow
    // applies to one show.
    v->show();
    frameEndsAfter(0);
    EXPECT_THAT(heard_.events, ElementsAre("loaded", "failed to show: The ad could not be shown", "opening"));
    EXPECT_TRUE(ads_.state().showing);
}

TEST_F(HouseAdsTest, TheRewardComesWhenTheVideoHasPlayedToItsEnd) {
    loadedVideo()->show();  // and dropped at once: the SDK keeps what it shows
    frameEndsAfter(0);
    // The video opened at 0.1, so this frame ends 4.99 seconds into its 5 and the next one 5.01
    // seconds in; the reward has to fall between them.
    frameEndsAfter(kVideo - 0.01);
    EXPECT_THAT(heard_.events, ElementsAre("loaded", "opening"));
    frameEndsAfter(0.02);
    EXPECT_THAT(heard_.events, ElementsAre("loaded", "opening", "earned unlock 1"));
    EXPECT_TRUE(ads_.state().showing) << "until the player closes it";
    ads_.closeNow();
    frameEndsAfter(0);
    EXPECT_EQ(heard_.events.back(), "closed");
    EXPECT_FALSE(ads_.state().showing);
}

TEST_F(HouseAdsTest, AVideoClosedBeforeItsEndEarnsNothing) {
    loadedVideo()->show();
    frameEndsAfter(1);
    ads_.closeNow();
    // Moves the clock past where the video would have ended. Neither that nor the earnNow after it
    // may bring a reward once the video is closed.
    frameEndsAfter(kVideo);
    ads_.earnNow();
    frameEndsAfter(0);
    EXPECT_THAT(heard_.events, ElementsAre("loaded", "opening", "closed"));
}

TEST_F(HouseAdsTest, TheStateSaysWhatIsLoadedShowingAndAskedFor) {
    EXPECT_FALSE(ads_.state().initialized);
    ads_.initialize(nullptr);
    auto v = video();
    v->load(AdRequest::Builder().addExtra("npa", "1").build());
    EXPECT_FALSE(ads_.state().loaded);
    frameEndsAfter(kLoad);
    HouseAds::State s = ads_.state();
    EXPECT_TRUE(s.initialized);
    EXPECT_TRUE(s.loaded);
    EXPECT_EQ(s.requests, nlohmann::json::parse(R"([{"ad": "rewardedVideo", "unit": "unit", "extras": {"npa": "1"}}])"));
    v->show();
    frameEndsAfter(0);
    s = ads_.state();
    EXPECT_FALSE(s.loaded) << "a shown video is loaded no more";
    EXPECT_TRUE(s.showing);
    v.reset();
    EXPECT_TRUE(ads_.state().showing);
    // recorded_[1] is compared with itself, so the middle record may hold anything; the check
    // fixes the number of records and the content of the first and last.
    EXPECT_THAT(recorded_, ElementsAre(nlohmann::json{{"ads", "initialize"}}, recorded_[1],
                                       nlohmann::json{{"ad", "rewardedVideo"}, {"unit", "unit"}, {"request", "show"}}));
}

TEST_F(HouseAdsTest, AnInterstitialIsHandedOverOnceLoadedAndReportsWhatItsShowingDoes) {
    std::shared_ptr<RewardedInterstitial> loaded;
    std::vector<std::string> heard;
    ads_.loadRewardedInterstitial("inter", {}, [&](std::shared_ptr<RewardedInterstitial> ad, const std::string& error) {
        loaded = std::move(ad);
        heard.push_back("loaded '" + error + "'");
    });
    frameEndsAfter(kLoad);
    // Stops the test here if no ad was handed over, since the lines below call methods on it.
    ASSERT_NE(loaded, nullptr);
    loaded->setEvents({[&] { heard.push_back("presented"); }, [&] { heard.push_back("dismissed"); },
                       [&](const std::string& why) { heard.push_back("failed to present: " + why); }});
    // The cast makes the text "rewarded 1"; std::to_string on the double would give "1.000000".
    loaded->show([&](double amount) { heard.push_back("rewarded " + std::to_string(static_cast<int>(amount))); });
    frameEndsAfter(0);
    frameEndsAfter(kVideo);
    ads_.closeNow();
    frameEndsAfter(0);
    // The same ad shown a second time fails, because its one showing has used up the load.
    loaded->show(nullptr);
    frameEndsAfter(0);
    EXPECT_THAT(heard, ElementsAre("loaded ''", "presented", "rewarded 1", "dismissed",
                                   "failed to present: The ad is not loaded"));
}

TEST_F(HouseAdsTest, AnInterstitialThatFindsNoAdSaysWhy) {
    ads_.setFill(false);
    std::string error;
    // Starts as false, so the test also fails if the callback is not called at all.
    bool none = false;
    ads_.loadRewardedInterstitial("inter", {}, [&](std::shared_ptr<RewardedInterstitial> ad, const std::string& e) {
        none = ad == nullptr;
        error = e;
    });
    frameEndsAfter(kLoad);
    EXPECT_TRUE(none);
    EXPECT_EQ(error, "No fill");
}

TEST_F(HouseAdsTest, TheSdkStopsWithLoadsAndAVideoStillOnTheirWay) {
    HandedOver mainThread;
    {
        // The inner block destroys the SDK before the count is read, with a load just asked for.
        // mainThread is declared outside it because the SDK holds on to the dispatcher and must
        // not outlive it.
        HouseAds ads(mainThread, nullptr);
        ads.createRewardedVideo("unit")->load({});
        ads.advanceTo(0.01);
    }
    EXPECT_EQ(mainThread.waiting(), 0u);
}

}  // namespace
}  // namespace platform
