#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace platform {

// The services sit below the engine's core and use only the standard library: the engine hands
// them out (Engine::services()), and components, behaviours and backends call them.
//
// What the phone's platform gives the game, behind interfaces as the audio output is: the window
// implements them on SDL (backend/sdl/SdlServices), headless runs record what was asked
// (RecordingServices, read by the drive protocol's `requests` and `ads`).

/// Opening links and leaving the app.
class SystemShell {
public:
    virtual ~SystemShell() = default;
    virtual void openUrl(const std::string& url) = 0;
    /// Ends the app at the end of the frame.
    virtual void quit() = 0;
    virtual bool quitRequested() const = 0;
};

/// One reminder shown by the platform some time after it was scheduled.
struct LocalNotification {
    std::string title;
    std::string message;
    float delaySeconds = 0;
    std::string iconStyle;  // the icon the platform shows beside the text
    std::array<float, 4> tint{1, 1, 1, 1};  // red, green, blue, alpha in 0 … 1
};

/// The local-notification scheduler.
class NotificationScheduler {
public:
    virtual ~NotificationScheduler() = default;
    virtual void cancelAll() = 0;
    virtual void schedule(const LocalNotification& notification) = 0;
    /// The game's unscaled clock, in seconds, at the end of every frame (the services' advanceTo
    /// hands it on): a scheduler that keeps time itself (the desktop's, the headless one:
    /// TimedNotifications) delivers what is due; a phone's alarms need no clock.
    virtual void advanceTo(double /*unscaledSeconds*/) {}
};

/// Runs work handed over from another thread on the main thread, in the next frame update (the
/// engine is one: `Engine::post`).
class MainThreadDispatcher {
public:
    virtual ~MainThreadDispatcher() = default;
    virtual void post(std::function<void()> work) = 0;
};

/// What an ad load asks for: the extras the ad network reads (as "npa" for consent).
struct AdRequest {
    std::map<std::string, std::string> extras;

    /// Builds a request extra by extra.
    class Builder {
    public:
        Builder& addExtra(const std::string& key, const std::string& value) {
            extras_[key] = value;
            return *this;
        }
        AdRequest build() const { return AdRequest{extras_}; }

    private:
        std::map<std::string, std::string> extras_;
    };
};

/// What watching a rewarded ad earned.
struct Reward {
    std::string type;
    double amount = 0;
    /// "<type> <amount>", as the log shows it.
    std::string text() const {
        std::ostringstream out;
        out << type << ' ' << amount;
        return out.str();
    }
};

/// What a rewarded video reports. Reports come from the SDK's own thread; a listener hands them to
/// the SDK's MainThreadDispatcher to touch the game.
struct RewardedVideoEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& why)> failedToLoad;
    std::function<void()> opening;
    std::function<void(const std::string& why)> failedToShow;
    std::function<void(const Reward& reward)> earnedReward;
    std::function<void()> closed;
};

/// One rewarded video of a unit identifier. Each load asks for a new one; one that is dropped
/// while it shows still reports its reward and its closing.
class RewardedVideo {
public:
    virtual ~RewardedVideo() = default;
    virtual void setEvents(RewardedVideoEvents events) = 0;
    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
};

/// What a loaded rewarded interstitial reports, from the SDK's thread.
struct RewardedInterstitialEvents {
    std::function<void()> presented;
    std::function<void()> dismissed;
    std::function<void(const std::string& why)> failedToPresent;
};

/// A rewarded interstitial, handed over once it has loaded.
class RewardedInterstitial {
public:
    virtual ~RewardedInterstitial() = default;
    virtual void setEvents(RewardedInterstitialEvents events) = 0;
    /// Shows it; `rewarded` hears the amount once it has been watched (from the SDK's thread).
    virtual void show(std::function<void(double amount)> rewarded) = 0;
};

/// The advertising SDK. Everything it reports comes from its own thread.
class AdsSdk {
public:
    /// A load of a rewarded interstitial ends with the ad, or with no ad and the reason.
    using InterstitialLoaded = std::function<void(std::shared_ptr<RewardedInterstitial> ad, const std::string& error)>;

    virtual ~AdsSdk() = default;
    /// Starts the SDK; `done` runs once it is ready.
    virtual void initialize(std::function<void()> done) = 0;
    /// Runs the work listeners hand it on the game's thread, in the next frame.
    virtual MainThreadDispatcher& mainThread() = 0;
    /// A new rewarded video for a unit identifier, not loaded yet.
    virtual std::shared_ptr<RewardedVideo> createRewardedVideo(const std::string& unitId) = 0;
    /// Loads a rewarded interstitial of a unit identifier.
    virtual void loadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                          InterstitialLoaded done) = 0;
};

/// Every platform service, as the engine hands them to behaviours.
class Services {
public:
    virtual ~Services() = default;
    virtual SystemShell& system() = 0;
    virtual NotificationScheduler& notifications() = 0;
    virtual AdsSdk& ads() = 0;
    /// Whether sounds started and stopped are worth noting (`noteSound`): headless runs list them
    /// with the other requests; working out what to note costs a node path.
    virtual bool notesSounds() const { return false; }
    virtual void noteSound(const std::string& /*what*/, const std::string& /*clip*/, const std::string& /*node*/,
                           bool /*muted*/) {}
    /// The frame's work is done at this time of the game's unscaled clock. Services that keep time
    /// (ad loads, a video being shown) move on to it: what falls due is reported before this
    /// returns, so its work runs in the next frame, however busy the machine is.
    virtual void advanceTo(double /*unscaledSeconds*/) {}
};

}  // namespace platform
