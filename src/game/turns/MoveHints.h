#pragma once

#include <string>

#include "game/state/MatchState.h"
#include "platform/core/Component.h"
#include "platform/core/NodeRef.h"
#include "platform/core/Registry.h"

namespace game {

/// Node name of the hint lines' holder, which the turn manager finds by it.
inline constexpr const char* kMoveHintsNode = "MoveHints";

/// The short line under a seat's dice that says why its roll gave nothing to move: one node per
/// seat (a text on a dark pill), inactive until the turn manager shows it, hidden again when the
/// turn passes.
class MoveHints : public platform::Behaviour {
public:
    platform::NodeRef RedHint, BlueHint, YellowHint, GreenHint;

    static void describe(platform::Describer<MoveHints>& d);

    /// Shows `line` under the seat's dice.
    void show(PawnType colour, const std::string& line);
    /// Hides every seat's line.
    void HideAll();

private:
    platform::NodeRef& hintOf(PawnType colour);
};

}  // namespace game
