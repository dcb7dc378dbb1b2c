/*
 * Simulates an ad network on one worker thread, driven by a clock that moves only when advanceTo
 * is called. Requests queue tasks in asked_; advanceTo hands them to tasks_ and blocks while run()
 * executes the due ones, ordered by time and then by asking. A task changes state under mutex_ and
 * gathers its listener calls in a Reports list, which run() makes once the lock is released.
 * showing_ holds the one ad on display, from present to close.
 */
#include "platform/services/HouseAds.h"

#include <algorithm>
#include <utility>

namespace platform {
using nlohmann::json;

namespace {
// The SDK's clock is the sum of float frame times: a load due at 0.1 s counts as due at 0.0999999.
constexpr double kDueTolerance = 1e-6;
// What a house ad gives for being watched to its end.
const Reward kHouseReward{"unlock", 1};
}  // namespace

/// One ad of the SDK, as the SDK's thread moves it through its life. Its stage is read and written
/// with the SDK's lock held; what it reports is gathered then and called after the lock is let go.
class HouseAds::Ad : public std::enable_shared_from_this<Ad> {
public:
    // A load leads from Loading to Ready or NoFill, and a show from Ready through Showing to
    // Shown. A show that fails leaves the stage alone, so an ad still Ready can be shown later.
    enum class Stage { New, Loading, Ready, NoFill, Showing, Shown };

    Ad(HouseAds& sdk, std::string kind, std::string unit) : sdk_(sdk), kind_(std::move(kind)), unit_(std::move(unit)) {}
    virtual ~Ad() = default;

    const std::string& kind() const { return kind_; }
    const std::string& unit() const { return unit_; }
    Stage stage = Stage::New;
    bool rewarded = false;

    // The report methods run with the lock held, so they may only queue calls in r: a listener
    // called directly could deadlock by using a method that takes the mutex.
    virtual void reportLoaded(Reports& r) = 0;
    virtual void reportFailedToLoad(Reports& r, const std::string& why) = 0;
    virtual void reportOpened(Reports& r) = 0;
    virtual void reportFailedToShow(Reports& r, const std::string& why) = 0;
    virtual void reportReward(Reports& r) = 0;
    virtual void reportClosed(Reports& r) = 0;

protected:
    /// Adds a listener call when there is a listener.
    template <class F, class... A>
    static void call(Reports& r, const F& listener, A... args) {
        // The listener and its arguments are copied now, so a later setEvents does not change a
        // call already gathered.
        if (listener) r.push_back([listener, args...] { listener(args...); });
    }
    HouseAds& sdk_;

private:
    std::string kind_, unit_;
};

class HouseAds::Video : public Ad, public RewardedVideo {
public:
    Video(HouseAds& sdk, std::string unit) : Ad(sdk, "rewardedVideo", std::move(unit)) {}

    void setEvents(RewardedVideoEvents events) override {
        std::lock_guard lock(sdk_.mutex_);
        events_ = std::move(events);
    }
    void load(const AdRequest& request) override { sdk_.startLoad(shared_from_this(), request); }
    bool isLoaded() const override {
        std::lock_guard lock(sdk_.mutex_);
        return stage == Stage::Ready;
    }
    void show() override { sdk_.startShow(shared_from_this()); }

    void reportLoaded(Reports& r) override { call(r, events_.loaded); }
    void reportFailedToLoad(Reports& r, const std::string& why) override { call(r, events_.failedToLoad, why); }
    void reportOpened(Reports& r) override { call(r, events_.opening); }
    void reportFailedToShow(Reports& r, const std::string& why) override { call(r, events_.failedToShow, why); }
    void reportReward(Reports& r) override { call(r, events_.earnedReward, kHouseReward); }
    void reportClosed(Reports& r) override { call(r, events_.closed); }

private:
    RewardedVideoEvents events_;
};

// Reaches its requester only through done_, once the load has succeeded; until then the queued
// load task keeps it alive.
class HouseAds::Interstitial : public Ad, public RewardedInterstitial {
public:
    Interstitial(HouseAds& sdk, std::string unit, InterstitialLoaded done)
        : Ad(sdk, "rewardedInterstitial", std::move(unit)), done_(std::move(done)) {}

    void setEvents(RewardedInterstitialEvents events) override {
        std::lock_guard lock(sdk_.mutex_);
        events_ = std::move(events);
    }
    void show(std::function<void(double)> rewarded) override {
        {
            // The lock ends with this block because startShow takes the same non-recursive mutex.
            std::lock_guard lock(sdk_.mutex_);
            rewarded_ = std::move(rewarded);
        }
        sdk_.startShow(shared_from_this());
    }

    // done_ serves both outcomes: a loaded ad arrives as a pointer to itself, a failed load as a
    // null pointer with the reason.
    void reportLoaded(Reports& r) override {
        call(r, done_, std::static_pointer_cast<Interstitial>(shared_from_this()), std::string());
    }
    void reportFailedToLoad(Reports& r, const std::string& why) override {
        call(r, done_, std::shared_ptr<Interstitial>(), why);
    }
    void reportOpened(Reports& r) override { call(r, events_.presented); }
    void reportFailedToShow(Reports& r, const std::string& why) override { call(r, events_.failedToPresent, why); }
    void reportReward(Reports& r) override { call(r, rewarded_, kHouseReward.amount); }
    void reportClosed(Reports& r) override { call(r, events_.dismissed); }

private:
    InterstitialLoaded done_;
    RewardedInterstitialEvents events_;
    std::function<void(double)> rewarded_;
};

HouseAds::HouseAds(MainThreadDispatcher& mainThread, std::function<void(json)> record)
    : mainThread_(mainThread), record_(std::move(record)), thread_([this] { run(); }) {}

// The join comes after the lock is released because run() needs it to see stopping_. A task
// already running still makes its reports; those left in the queues are dropped.
HouseAds::~HouseAds() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    workDue_.notify_all();
    reported_.notify_all();
    thread_.join();
}

void HouseAds::record(json request) {
    if (record_) record_(std::move(request));
}

// Due times count from the clock at the asking: a load of 0.5 s asked for at 2.0 is due at 2.5, so
// advanceTo(2.4) only moves it to tasks_ and advanceTo(2.5) reports it.
void HouseAds::ask(double delay, std::function<void(Reports&)> run) {
    ++outstanding_;
    asked_.push_back({clock_ + delay, nextOrder_++, std::move(run)});
}

void HouseAds::later(double delay, std::function<void(Reports&)> run) {
    ++outstanding_;
    tasks_.push({clock_ + delay, nextOrder_++, std::move(run)});
}

void HouseAds::initialize(std::function<void()> done) {
    record({{"ads", "initialize"}});
    std::lock_guard lock(mutex_);
    ask(loadSeconds_, [this, done = std::move(done)](Reports& r) {
        initialized_ = true;
        if (done) r.push_back(done);
    });
}

std::shared_ptr<RewardedVideo> HouseAds::createRewardedVideo(const std::string& unitId) {
    auto video = std::make_shared<Video>(*this, unitId);
    std::lock_guard lock(mutex_);
    std::erase_if(videos_, [](const std::weak_ptr<Ad>& v) { return v.expired(); });
    videos_.push_back(video);
    return video;
}

void HouseAds::loadRewardedInterstitial(const std::string& unitId, const AdRequest& request, InterstitialLoaded done) {
    startLoad(std::make_shared<Interstitial>(*this, unitId, std::move(done)), request);
}

void HouseAds::startLoad(const std::shared_ptr<Ad>& ad, const AdRequest& request) {
    record({{"ad", ad->kind()}, {"unit", ad->unit()}, {"request", "load"}, {"extras", request.extras}});
    std::lock_guard lock(mutex_);
    loads_.push_back({{"ad", ad->kind()}, {"unit", ad->unit()}, {"extras", request.extras}});
    ad->stage = Ad::Stage::Loading;
    // Whether it fills is settled when it is asked for: a later `fill off` does not reach it.
    ask(loadSeconds_, [ad, fill = fill_](Reports& r) {
        // Two loads of one video queue two tasks: the first settles the stage and the second stops
        // here, so one result is reported.
        if (ad->stage != Ad::Stage::Loading) return;
        if (fill) {
            ad->stage = Ad::Stage::Ready;
            ad->reportLoaded(r);
        } else {
            ad->stage = Ad::Stage::NoFill;
            ad->reportFailedToLoad(r, "No fill");
        }
    });
}

// Readiness is judged when the task runs. With a load time of 0, a load and then a show asked for
// in one frame run in that order and can succeed; with 0.5 the show is due first and fails as not
// loaded.
void HouseAds::startShow(const std::shared_ptr<Ad>& ad) {
    record({{"ad", ad->kind()}, {"unit", ad->unit()}, {"request", "show"}});
    std::lock_guard lock(mutex_);
    ask(0, [this, ad](Reports& r) { present(ad, r); });
}

void HouseAds::present(const std::shared_ptr<Ad>& ad, Reports& r) {
    // The forced failure is used up by the next show to get here, even one that would have failed
    // for another reason.
    if (std::exchange(failNextShow_, false)) return ad->reportFailedToShow(r, "The ad could not be shown");
    if (showing_) return ad->reportFailedToShow(r, "Another ad is showing");
    if (ad->stage != Ad::Stage::Ready) return ad->reportFailedToShow(r, "The ad is not loaded");
    ad->stage = Ad::Stage::Showing;
    showing_ = ad;
    const AdShowing showing{ad->kind(), ad->unit(), videoSeconds_};
    // Queued as a report so that the dispatcher is not called under the lock. The overlay's close
    // control comes back through closeNow as an ordinary task.
    r.push_back([this, showing] {
        mainThread_.post([this, showing] {
            if (screen_) screen_->open(showing, [this] { closeNow(); });
        });
    });
    ad->reportOpened(r);
    // Timed from the clock at presentation: at 10 with 5 s of video the reward is due at 15. If
    // the ad was closed first, showing_ no longer matches and nothing is earned.
    later(videoSeconds_, [this, ad](Reports& r) {
        if (showing_ == ad) earn(r);
    });
}

// Reached from the timer and from earnNow; whichever comes second finds rewarded set and does
// nothing.
void HouseAds::earn(Reports& r) {
    if (!showing_ || showing_->rewarded) return;
    showing_->rewarded = true;
    r.push_back([this] {
        mainThread_.post([this] {
            if (screen_) screen_->rewarded();
        });
    });
    showing_->reportReward(r);
}

// Emptying showing_ lets the next show through. Closing before the reward is earned reports only
// the close, and a second close finds nothing showing.
void HouseAds::close(Reports& r) {
    if (!showing_) return;
    const std::shared_ptr<Ad> ad = std::move(showing_);
    ad->stage = Ad::Stage::Shown;
    r.push_back([this] {
        mainThread_.post([this] {
            if (screen_) screen_->shut();
        });
    });
    ad->reportClosed(r);
}

void HouseAds::setFill(bool fill) {
    std::lock_guard lock(mutex_);
    fill_ = fill;
}

void HouseAds::setLoadSeconds(double seconds) {
    std::lock_guard lock(mutex_);
    loadSeconds_ = seconds;
}

void HouseAds::setVideoSeconds(double seconds) {
    std::lock_guard lock(mutex_);
    videoSeconds_ = seconds;
}

void HouseAds::failNextShow() {
    std::lock_guard lock(mutex_);
    failNextShow_ = true;
}

void HouseAds::earnNow() {
    std::lock_guard lock(mutex_);
    ask(0, [this](Reports& r) { earn(r); });
}

void HouseAds::closeNow() {
    std::lock_guard lock(mutex_);
    ask(0, [this](Reports& r) { close(r); });
}

HouseAds::State HouseAds::state() const {
    std::lock_guard lock(mutex_);
    State s;
    s.initialized = initialized_;
    s.showing = showing_ != nullptr;
    s.loaded = std::any_of(videos_.begin(), videos_.end(), [](const std::weak_ptr<Ad>& v) {
        const std::shared_ptr<Ad> ad = v.lock();
        return ad && ad->stage == Ad::Stage::Ready;
    });
    s.requests = loads_;
    return s;
}

// A running task counts as not caught up, so advanceTo waits until its listener calls have
// returned, not just until no due task is queued.
bool HouseAds::caughtUp() const { return !working_ && (tasks_.empty() || tasks_.top().due > clock_ + kDueTolerance); }

void HouseAds::advanceTo(double seconds) {
    // Every frame of a match without ads: nothing to hand over or wait for.
    if (outstanding_.load() == 0) {
        if (seconds > clock_) clock_ = seconds;
        return;
    }
    std::unique_lock lock(mutex_);
    if (seconds > clock_) clock_ = seconds;
    for (Task& t : asked_) tasks_.push(std::move(t));
    asked_.clear();
    if (caughtUp()) return;
    workDue_.notify_one();
    // The wait covers due tasks added through later, but a load asked for by a listener meanwhile
    // goes to asked_ and waits for the next call. Listeners must not wait for the caller's thread,
    // which is blocked here.
    reported_.wait(lock, [this] { return stopping_ || caughtUp(); });
}

void HouseAds::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        workDue_.wait(lock, [this] { return stopping_ || !caughtUp(); });
        if (stopping_) return;
        Task task = tasks_.top();
        tasks_.pop();
        working_ = true;
        Reports reports;
        task.run(reports);
        // Listeners may call load, show or setEvents, which take the lock, so it is released
        // first.
        lock.unlock();
        for (const auto& report : reports) report();
        reports.clear();  // what the calls hold goes before the lock is taken again
        lock.lock();
        working_ = false;
        // Counted down last: a task that added another through later has already counted it, so
        // the count does not touch zero in between and advanceTo stays off its unlocked path.
        --outstanding_;
        if (caughtUp()) reported_.notify_all();
    }
}

}  // namespace platform
