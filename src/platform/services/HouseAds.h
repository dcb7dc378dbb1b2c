#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <queue>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/Services.h"

namespace platform {

/// What a house ad looks like while it shows.
struct AdShowing {
    std::string kind;  // "rewardedVideo" or "rewardedInterstitial"
    std::string unit;
    double seconds = 0;  // how long it plays before its reward is earned
};

/// Where a house ad is shown: the engine's full-screen overlay (components/HouseAdOverlay). Called
/// on the game's thread, through the SDK's dispatcher.
class AdScreen {
public:
    virtual ~AdScreen() = default;
    /// Covers the screen with the ad; `close` is what its close control does.
    virtual void open(const AdShowing& showing, std::function<void()> close) = 0;
    /// The ad has been watched to its end: its reward is earned.
    virtual void rewarded() = 0;
    virtual void shut() = 0;
};

/// Our own advertising SDK: the ads it fills are house ads, a short showcase of the game's styles
/// that the engine draws over the screen. It works as an ad network's SDK does: on a thread of its
/// own, reporting every event from there, with loads that take time and may find no ad.
///
/// Its clock is the game's unscaled clock, handed over at the end of each frame (advanceTo): a load
/// of 0.1 s asked for in one frame reports in the frame whose end is 0.1 s later, and its listener's
/// work runs in the frame after that, on the window and headless alike.
class HouseAds : public AdsSdk {
public:
    /// Every request is handed to `record` on the game's thread (the drive protocol's `requests`).
    HouseAds(MainThreadDispatcher& mainThread, std::function<void(nlohmann::json)> record);
    ~HouseAds() override;
    HouseAds(const HouseAds&) = delete;
    HouseAds& operator=(const HouseAds&) = delete;

    void initialize(std::function<void()> done) override;
    MainThreadDispatcher& mainThread() override { return mainThread_; }
    std::shared_ptr<RewardedVideo> createRewardedVideo(const std::string& unitId) override;
    void loadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                  InterstitialLoaded done) override;

    /// Moves the SDK's clock on and waits until it has reported everything due by then.
    void advanceTo(double seconds);

    // --- the controls of the stand-in (the drive protocol's `ads`, the overlay's close control) ---
    /// Whether later loads find an ad (on by default).
    void setFill(bool fill);
    /// Seconds a load (and the start) takes from now on.
    void setLoadSeconds(double seconds);
    /// Seconds a house ad plays before its reward is earned.
    void setVideoSeconds(double seconds);
    /// The next show fails with the failed-to-show event.
    void failNextShow();
    /// The ad being shown reports its reward now.
    void earnNow();
    /// The ad being shown closes now.
    void closeNow();

    static constexpr double kDefaultLoadSeconds = 0.5;
    static constexpr double kDefaultVideoSeconds = 5;

    struct State {
        bool initialized = false;
        bool loaded = false;  // a rewarded video is loaded and not shown yet
        bool showing = false;
        nlohmann::json requests = nlohmann::json::array();  // every load: its unit and extras
    };
    State state() const;

    /// The screen the ads are shown on, handed over by whoever makes the engine
    /// (components/Installation.h); without one an ad shows nothing.
    void setScreen(std::unique_ptr<AdScreen> screen) { screen_ = std::move(screen); }

private:
    class Ad;
    class Video;
    class Interstitial;
    /// Listener calls gathered under the lock and made after it is let go.
    using Reports = std::vector<std::function<void()>>;
    struct Task {
        double due;
        std::uint64_t order;
        std::function<void(Reports&)> run;  // runs with the lock held
        bool operator>(const Task& o) const { return due != o.due ? due > o.due : order > o.order; }
    };

    /// Work asked for on the game's thread: it waits for the end of the frame (advanceTo), so
    /// nothing it reports can reach the frame it was asked in. With the lock held.
    void ask(double delay, std::function<void(Reports&)> run);
    /// Work the SDK's thread sets itself. With the lock held.
    void later(double delay, std::function<void(Reports&)> run);
    void startLoad(const std::shared_ptr<Ad>& ad, const AdRequest& request);
    void startShow(const std::shared_ptr<Ad>& ad);
    void present(const std::shared_ptr<Ad>& ad, Reports& reports);
    void earn(Reports& reports);
    void close(Reports& reports);
    void record(nlohmann::json request);
    bool caughtUp() const;  // with the lock held
    void run();

    MainThreadDispatcher& mainThread_;
    std::function<void(nlohmann::json)> record_;
    std::unique_ptr<AdScreen> screen_;

    mutable std::mutex mutex_;
    std::condition_variable workDue_, reported_;
    std::priority_queue<Task, std::vector<Task>, std::greater<>> tasks_;
    std::vector<Task> asked_;  // from the game's thread, until the frame ends
    std::uint64_t nextOrder_ = 0;
    // The stand-in's clock: read under the lock, and moved on without it while no work is out.
    std::atomic<double> clock_ = 0;
    // Work asked for, waiting or running: only the game's thread adds work while there is none
    // (the SDK's thread adds it only from a task), so none out means none can come meanwhile.
    std::atomic<int> outstanding_ = 0;
    bool working_ = false;  // the thread is running a task
    bool stopping_ = false;
    bool initialized_ = false;
    bool fill_ = true;
    bool failNextShow_ = false;
    double loadSeconds_ = kDefaultLoadSeconds;
    double videoSeconds_ = kDefaultVideoSeconds;
    std::shared_ptr<Ad> showing_;
    std::vector<std::weak_ptr<Ad>> videos_;
    nlohmann::json loads_ = nlohmann::json::array();
    std::thread thread_;  // last: it starts once everything above is ready
};

}  // namespace platform
