#pragma once

#include <nlohmann/json.hpp>

#include "platform/services/HouseAds.h"
#include "platform/services/Services.h"
#include "platform/services/TimedNotifications.h"

namespace platform {

/// The services of a headless run: nothing reaches the machine, every request is written down in
/// order for the drive protocol's `requests` to read. Its ads are our own house ads, which reach
/// nothing either. Reminders are kept on the game's clock, and one that comes due is written down
/// as delivered.
class RecordingServices : public Services, SystemShell {
public:
    /// The house ads report to the game through `mainThread`.
    explicit RecordingServices(MainThreadDispatcher& mainThread);
    ~RecordingServices() override;

    SystemShell& system() override { return *this; }
    NotificationScheduler& notifications() override { return notifications_; }
    AdsSdk& ads() override { return houseAds_; }
    HouseAds& houseAds() { return houseAds_; }
    void advanceTo(double unscaledSeconds) override {
        houseAds_.advanceTo(unscaledSeconds);
        notifications_.advanceTo(unscaledSeconds);
    }
    bool notesSounds() const override { return recording_; }
    void noteSound(const std::string& what, const std::string& clip, const std::string& node, bool muted) override;

    /// The requests since the last call, oldest first.
    nlohmann::json takeRequests();
    /// A run that never reads its requests (the simulator) keeps none.
    void setRecording(bool recording) { recording_ = recording; }

private:
    /// Writes down what is cancelled, scheduled and delivered.
    class RecordedNotifications : public TimedNotifications {
    public:
        explicit RecordedNotifications(RecordingServices& owner) : owner_(owner) {}

    private:
        void cancelled() override;
        void scheduled(const LocalNotification& n) override;
        void deliver(const LocalNotification& n) override;
        RecordingServices& owner_;
    };
    void openUrl(const std::string& url) override;
    void quit() override;
    bool quitRequested() const override { return quitRequested_; }
    void record(nlohmann::json request);

    nlohmann::json requests_ = nlohmann::json::array();
    bool recording_ = true;
    bool quitRequested_ = false;
    RecordedNotifications notifications_{*this};
    HouseAds houseAds_;  // last, so it and its thread go first
};

}  // namespace platform
