#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/services/Services.h"

namespace platform {

/// The services of a headless run: nothing reaches the machine, every request is written down in
/// order for the drive protocol's `requests` to read.
class RecordingServices : public Services, SystemShell, NotificationScheduler, AdsSdk {
public:
    RecordingServices();
    ~RecordingServices() override;

    SystemShell& system() override { return *this; }
    NotificationScheduler& notifications() override { return *this; }
    AdsSdk& ads() override { return *this; }
    bool notesSounds() const override { return recording_; }
    void noteSound(const std::string& what, const std::string& clip, const std::string& node, bool muted) override;

    /// The requests since the last call, oldest first.
    nlohmann::json takeRequests();
    /// A run that never reads its requests (the simulator) keeps none.
    void setRecording(bool recording) { recording_ = recording; }

private:
    class RecordedAd;
    void openUrl(const std::string& url) override;
    void quit() override;
    bool quitRequested() const override { return quitRequested_; }
    void cancelAll() override;
    void schedule(const LocalNotification& notification) override;
    void initialize(std::function<void()> done) override;
    RewardedAd& rewardedVideo(const std::string& unitId) override;
    RewardedAd& rewardedInterstitial(const std::string& unitId) override;
    RewardedAd& adOf(const std::string& kind, const std::string& unitId);
    void record(nlohmann::json request);

    nlohmann::json requests_ = nlohmann::json::array();
    bool recording_ = true;
    bool quitRequested_ = false;
    std::map<std::string, std::unique_ptr<RecordedAd>> ads_;  // by kind and unit identifier
};

}  // namespace platform
