#pragma once

#include <array>
#include <functional>
#include <map>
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
};

/// What a rewarded ad reports. Reports come from the SDK's own thread; a listener hands them to a
/// MainThreadDispatcher to touch the game.
struct RewardedAdEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& why)> failedToLoad;
    std::function<void()> opening;
    std::function<void(const std::string& why)> failedToShow;
    std::function<void(const std::string& type, double amount)> earnedReward;
    std::function<void()> closed;
};

/// One rewarded ad of a unit identifier: a rewarded video or a rewarded interstitial.
class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    virtual void setEvents(RewardedAdEvents events) = 0;
    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
};

/// The advertising SDK.
class AdsSdk {
public:
    virtual ~AdsSdk() = default;
    /// Starts the SDK; `done` runs once it is ready (from the SDK's thread).
    virtual void initialize(std::function<void()> done) = 0;
    /// The rewarded video of a unit identifier: the same object for the same identifier.
    virtual RewardedAd& rewardedVideo(const std::string& unitId) = 0;
    /// The rewarded interstitial of a unit identifier.
    virtual RewardedAd& rewardedInterstitial(const std::string& unitId) = 0;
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
};

}  // namespace platform
