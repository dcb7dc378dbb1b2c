#pragma once

#include "game/state/MatchState.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace game {

/// A seat's badges: as the screen opens it shows the one that matches the seat (a person, the
/// computer or nobody). It never hides one again.
class OnPlayUsers : public platform::Behaviour {
public:
    platform::NodeRef User, Cpu, None;
    bool IsRed = false, Isgreen = false, IsYellow = false, Isblue = false;

    static void describe(platform::Describer<OnPlayUsers>& d);
    void start() override;

private:
    const platform::NodeRef& byStateOf(PawnType seat) const;
};

}  // namespace game
