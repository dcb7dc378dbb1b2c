#include "platform/services/RecordingServices.h"

namespace platform {
using nlohmann::json;

namespace {
// A run that never reads its requests keeps the newest of them, not all of them.
constexpr std::size_t kMostRequests = 10000;
}  // namespace

/// Records load and show requests; it never loads, so it never shows.
class RecordingServices::RecordedAd : public RewardedAd {
public:
    RecordedAd(RecordingServices& owner, std::string kind, std::string unitId)
        : owner_(owner), kind_(std::move(kind)), unitId_(std::move(unitId)) {}
    void setEvents(RewardedAdEvents events) override { events_ = std::move(events); }
    void load(const AdRequest& request) override {
        owner_.record({{"ad", kind_}, {"unit", unitId_}, {"request", "load"}, {"extras", request.extras}});
    }
    bool isLoaded() const override { return false; }
    void show() override { owner_.record({{"ad", kind_}, {"unit", unitId_}, {"request", "show"}}); }

private:
    RecordingServices& owner_;
    std::string kind_, unitId_;
    RewardedAdEvents events_;
};

RecordingServices::RecordingServices() = default;
RecordingServices::~RecordingServices() = default;

void RecordingServices::record(json request) {
    if (!recording_) return;
    if (requests_.size() >= kMostRequests) requests_.erase(requests_.begin());
    requests_.push_back(std::move(request));
}

json RecordingServices::takeRequests() { return std::exchange(requests_, json::array()); }

void RecordingServices::noteSound(const std::string& what, const std::string& clip, const std::string& node,
                                  bool muted) {
    json request{{"sound", what}, {"clip", clip}, {"node", node}};
    if (what == "started") request["muted"] = muted;
    record(std::move(request));
}

void RecordingServices::openUrl(const std::string& url) { record({{"url", url}}); }

void RecordingServices::quit() {
    quitRequested_ = true;
    record({{"quit", true}});
}

void RecordingServices::cancelAll() { record({{"notifications", "cancelled"}}); }

void RecordingServices::schedule(const LocalNotification& n) {
    record({{"notification", {{"title", n.title},
                              {"message", n.message},
                              {"delay", n.delaySeconds},
                              {"icon", n.iconStyle},
                              {"tint", n.tint}}}});
}

void RecordingServices::initialize(std::function<void()> done) {
    record({{"ads", "initialize"}});
    if (done) done();
}

RewardedAd& RecordingServices::adOf(const std::string& kind, const std::string& unitId) {
    auto& ad = ads_[kind + "/" + unitId];
    if (!ad) ad = std::make_unique<RecordedAd>(*this, kind, unitId);
    return *ad;
}

RewardedAd& RecordingServices::rewardedVideo(const std::string& unitId) { return adOf("rewardedVideo", unitId); }
RewardedAd& RecordingServices::rewardedInterstitial(const std::string& unitId) {
    return adOf("rewardedInterstitial", unitId);
}

}  // namespace platform
