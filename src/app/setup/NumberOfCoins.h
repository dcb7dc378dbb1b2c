#pragma once

#include <vector>

#include "platform/components/Collider2D.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace game {

/// A pawn-count button: a tap stores its count and lights its own highlight. The match itself is
/// always played with four pawns a colour (the board set-up fixes that).
class NumberOfCoins : public platform::Behaviour {
public:
    int number = 4;
    /// Sprites shown, and hidden, when this button is chosen.
    std::vector<platform::NodeRef> onSprites, offSprites;

    static void describe(platform::Describer<NumberOfCoins>& d);
    void start() override;
    void update() override;

private:
    platform::Collider2D* tapArea_ = nullptr;
};

}  // namespace game
