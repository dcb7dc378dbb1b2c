#pragma once

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace game {

/// The game-over dialog: saves the preference store (the match's dice totals with it), counts the
/// game-overs of the process and opens the rate prompt on every third one until the player has rated.
class gameOverScript : public platform::Behaviour {
public:
    platform::NodeRef rateDialogue;
    /// Game-overs since the rate prompt last opened; lives as long as the process.
    static inline int CounterState = 0;

    static void describe(platform::Describer<gameOverScript>& d);
    void onEnable() override;
};

}  // namespace game
