#pragma once

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace game {

/// A text that shows the table's record (MatchRecord): on the menu as it stands, on the game-over
/// dialog (`countsThisMatch`) with the match just finished counted in, once, and saved.
class MatchRecordLine : public platform::Behaviour {
public:
    bool countsThisMatch = false;
    /// Says nothing until a match has been played (the menu of a new player).
    bool quietBeforeFirst = false;

    static void describe(platform::Describer<MatchRecordLine>& d);
    void onEnable() override;

private:
    bool counted_ = false;  // the game scene is made anew for every match
};

}  // namespace game
