#pragma once

#include <string>
#include <vector>

#include "game/state/MatchState.h"
#include "game/state/Partner.h"
#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/NodeRef.h"
#include "platform/core/Registry.h"

namespace game {

class ViewController;

/// What the table shows of the turn, read from the match as it stands each frame and changing
/// nothing of it: every seat in play has its plate and avatar (drawn from the seat states when the
/// set-up screen has chosen none, as in a continued match); the plate of the seat in turn is lit
/// and the others calm; a person whose dice wait for a tap is told so; the dice waiting for a roll
/// show no faces of the last one; a spent die is drawn spent; a pawn that may move wears a ring.
///
/// The fields by seat are in turn order: Red, Blue, Yellow, Green.
class TurnCues : public platform::Behaviour {
public:
    /// Each seat's plate node (its avatar and name plate under it).
    std::vector<platform::NodeRef> plates;
    /// Each seat's "tap the dice" line (a text on a pill), inactive until it is the seat's cue.
    std::vector<platform::NodeRef> cues;
    /// Each seat's yard glow. The turn manager switches the nodes as its table says, which can
    /// leave the glow of a seat whose successor was skipped lit; only the seat in turn's is drawn.
    std::vector<platform::NodeRef> glows;
    /// Each seat's dice node (faces 0 and 1, rolling dice 2 and 3 under it).
    std::vector<platform::NodeRef> dice;
    /// The pictures of a seat nobody chose on the set-up screen.
    platform::SpriteRef personAvatar = nullptr, cpuAvatar = nullptr;
    std::vector<platform::SpriteRef> personPlates, cpuPlates;
    /// Opacity of the plates of the seats not in turn.
    float calmAlpha = 0.55f;

    static void describe(platform::Describer<TurnCues>& d);
    void awake() override;
    void update() override;

    /// The line a person's seat shows while its dice wait: its name when more than one person plays.
    static std::string cueLine(PawnType colour);

private:
    void fillUnchosenLabels() const;
    void lightPlates() const;
    void drawGlowOfTurnOnly() const;
    void showCues() const;
    void showDice() const;
    void ringMovablePawns();

    Partner<ViewController> board_{kBoardNode};
};

}  // namespace game
