#pragma once

#include <string>
#include <vector>

#include "game/state/MatchState.h"

#include "platform/core/Component.h"
#include "platform/core/NodeRef.h"
#include "platform/core/Registry.h"

namespace game {

/// Fills the game-over dialog with the result of the match each time it opens: the colours in the
/// order they brought every pawn home, then the colours that did not finish, each with its seat's
/// avatar; a person who finished first is cheered (the title, their name, the fireworks).
class MatchResult : public platform::Behaviour {
public:
    /// Text nodes for the places, first to last; each one's first child shows the seat's avatar.
    std::vector<platform::NodeRef> places;
    /// The title (a text), the line under it, and the fireworks shown for a person's win.
    platform::NodeRef title, subtitle, celebration;

    static void describe(platform::Describer<MatchResult>& d);
    void onEnable() override;
};

/// A seat as the result lines name it: its colour, marked "(CPU)" for a computer seat.
std::string seatLabel(PawnType colour);

}  // namespace game
