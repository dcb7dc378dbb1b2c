#pragma once

#include "game/state/MatchState.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace game {

/// A node that shows a seat's picture as the set-up screen chose it. On the set-up screen it
/// follows every change at once; in the game scene (`isGP`) it copies the picture once, 0.2 s in.
class SeatMirror : public platform::Behaviour {
public:
    bool isGreen = false, isRed = false, isBlue = false, isYellow = false;
    bool isGP = false;

    void start() override;
    void update() override;
    /// Copies the seat's picture (the last seat flagged wins).
    void Fun();

protected:
    template <class Mirror>
    static void describeMirror(platform::Describer<Mirror>& d);

private:
    /// The picture of that seat this mirror shows.
    virtual platform::SpriteRef pictureOf(PawnType seat) const = 0;
};

/// Shows the seat's avatar: a man, a woman or the computer.
class ShowIconsUserSelection : public SeatMirror {
public:
    static void describe(platform::Describer<ShowIconsUserSelection>& d);

private:
    platform::SpriteRef pictureOf(PawnType seat) const override;
};

/// Shows the seat's name plate for a person.
class ShowNameUserSelection : public SeatMirror {
public:
    static void describe(platform::Describer<ShowNameUserSelection>& d);

private:
    platform::SpriteRef pictureOf(PawnType seat) const override;
};

/// Shows the seat's name plate for the computer.
class ShowCpuNameSelection : public SeatMirror {
public:
    static void describe(platform::Describer<ShowCpuNameSelection>& d);

private:
    platform::SpriteRef pictureOf(PawnType seat) const override;
};

}  // namespace game
