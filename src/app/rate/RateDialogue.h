#pragma once

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace game {

/// A menu-time rate prompt: when created, plays the dialog's entrance if the player has not rated
/// and both shared permits are raised. Nothing in the game raises `showRateUsDialogue`, so today
/// it never opens; the game-over screen opens the prompt instead.
class RateDialogue : public platform::Behaviour {
public:
    platform::NodeRef rateDialogue;  // has an animator whose "In" plays the entrance

    static void describe(platform::Describer<RateDialogue>& d);
    void awake() override;
};

}  // namespace game
