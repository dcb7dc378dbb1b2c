#pragma once

#include <string>
#include <vector>

#include "game/state/MatchState.h"

#include "platform/core/Component.h"
#include "platform/core/NodeRef.h"
#include "platform/core/Registry.h"

namespace game {

/// Fills the game-over dialog with the result of the match each time it opens: the colours in the
/// order they brought every pawn home, then the colours that did not finish.
class MatchResult : public platform::Behaviour {
public:
    /// Text nodes for the places, first to last.
    std::vector<platform::NodeRef> places;

    static void describe(platform::Describer<MatchResult>& d);
    void onEnable() override;
};

/// A seat as the result lines name it: its colour, marked "(CPU)" for a computer seat.
std::string seatLabel(PawnType colour);

}  // namespace game
