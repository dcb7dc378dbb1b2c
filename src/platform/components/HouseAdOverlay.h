#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/NodeRef.h"
#include "platform/core/Registry.h"

namespace platform {

/// The house ad being shown: a full-screen cover over every screen, kept across scene loads while
/// it shows. It plays a short showcase of the game's styles, page by page, counts down to the
/// reward, and has a close control. The cover takes every tap: its buttons lie over every canvas
/// and its collider over the whole world, so nothing of the game below hears a touch.
///
/// The SDK opens and shuts it (services/HouseAds, through its AdScreen); it is drawn by the draw
/// pass like any node, in the window and in a headless screenshot alike.
class HouseAdPlayer : public Component {
public:
    /// Name of the cover's root node.
    static constexpr const char* kNodeName = "HouseAd";

    static void describe(Describer<HouseAdPlayer>& d);
    void update() override;

    /// The close control.
    void Close();

    /// The nodes of the cover it changes as the showcase plays.
    struct Parts {
        NodeRef caption, countdown, bar;
        std::vector<NodeRef> pictures;
    };
    /// Starts the showcase: `seconds` until the reward, `close` tells the SDK.
    void play(Parts parts, double seconds, std::function<void()> close);
    /// The SDK says the reward is earned.
    void rewardEarned();
    double secondsLeft() const;

private:
    void showPage(int page);
    void showCountdown();

    double seconds_ = 0, elapsed_ = 0;
    bool rewarded_ = false;
    int page_ = -1;
    std::function<void()> close_;
    Parts parts_;
};

}  // namespace platform
