#pragma once

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace game {

/// Fast CPU turns: with the switch on, the match runs at double speed while a CPU seat plays (the
/// time scale, so every walk, pause and roll of the turn keeps its length in game time and simply
/// passes sooner), and at its normal speed again once a person's seat or the end comes. A pause
/// (time scale 0) is never overridden. The switch is kept in the preference store.
class CpuPace : public platform::Behaviour {
public:
    static constexpr const char* kPrefKey = "FastCpu";
    static constexpr float kFastScale = 2.0f;

    static void describe(platform::Describer<CpuPace>& d);
    void update() override;

    /// The switch as the preference store keeps it.
    static bool isOn();
    /// Turns the switch on or off and saves the store.
    static void setOn(bool on);
};

}  // namespace game
