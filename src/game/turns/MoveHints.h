#pragma once

#include <array>
#include <string>

#include "game/state/MatchState.h"
#include "platform/core/Component.h"
#include "platform/core/NodeRef.h"
#include "platform/core/Registry.h"

namespace game {

/// Node name of the hint lines' holder, which the turn manager finds by it.
inline constexpr const char* kMoveHintsNode = "MoveHints";

/// The short line under a seat's dice that says why its roll gave nothing to move: one node per
/// seat (a text on a dark pill), inactive until the turn manager shows it. It stays while the next
/// seats begin, long enough to be read, and goes when its own seat's next turn begins.
class MoveHints : public platform::Behaviour {
public:
    /// Game seconds a line stays at least readable, unless its seat plays again first.
    static constexpr float kShownSeconds = 2.5f;

    platform::NodeRef RedHint, BlueHint, YellowHint, GreenHint;

    static void describe(platform::Describer<MoveHints>& d);
    void update() override;

    /// Shows `line` under the seat's dice.
    void show(PawnType colour, const std::string& line);
    /// The seat is about to roll again: its old line has had its say.
    void turnBegins(PawnType colour);

private:
    platform::NodeRef& hintOf(PawnType colour);
    /// When each seat's line went up (game time), by colour number.
    std::array<double, 4> shownAt_{};
};

}  // namespace game
