#pragma once

#include <optional>
#include <utility>

#include "game/state/MatchState.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace game {

/// A seat's card on the set-up screen, kept true to the seat from frame to frame: a person, the
/// computer or nobody (greyed, with only the "nobody" badge), the name plate of that one, and the
/// card of the look chosen.
class SeatCard : public platform::Behaviour {
public:
    bool isGreen = false, isRed = false, isBlue = false, isYellow = false;
    /// The three badges, the avatar and the two name plates (a person's, the computer's).
    platform::NodeRef User, Cpu, None, avatar, personPlate, cpuPlate;
    /// The card of each look.
    platform::SpriteRef Classic = nullptr, Festive = nullptr;

    static void describe(platform::Describer<SeatCard>& d);
    void update() override;

private:
    PawnType seat() const;
    void show(PlayerState state, bool festive);

    std::optional<std::pair<PlayerState, bool>> shown_;
};

}  // namespace game
