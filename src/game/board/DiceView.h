#pragma once

#include <vector>

#include "game/state/MatchState.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/NodeRef.h"
#include "platform/core/Registry.h"

namespace game {

/// The game-over dialog's Dice view: each seat in play gets a row with a bar chart of its faces
/// in this match, its doubles rate and whether its dice looked fair; a last line tests every roll
/// of every match the store has counted. Filled each time it opens (docs/dice-stats.md).
///
/// Each row holds the children "Name", "Doubles", "Fairness" (texts) and "Bar1".."Bar6" (plain
/// rounded images standing on `barBase`, as tall as `barMaxHeight` for the most frequent face).
class DiceView : public platform::Behaviour {
public:
    /// Rows from the top; the seats in play fill them in turn order, the rest are hidden.
    std::vector<platform::NodeRef> rows;
    /// The line about all matches.
    platform::NodeRef totals;
    /// The bars' colours by seat in turn order: Red, Blue, Yellow, Green.
    std::vector<platform::Color> seatColours;
    float barBase = 0;
    float barMaxHeight = 100;

    static void describe(platform::Describer<DiceView>& d);
    void onEnable() override;

private:
    void fillRow(platform::Node& row, PawnType colour, std::size_t seat) const;
};

/// A button of the game-over dialog (polled through the tap test) that opens or closes the Dice view.
class DiceViewSwitch : public platform::Behaviour {
public:
    platform::NodeRef view;
    /// Whether a tap opens the view (or closes it).
    bool opens = true;

    static void describe(platform::Describer<DiceViewSwitch>& d);
    void update() override;
};

}  // namespace game
