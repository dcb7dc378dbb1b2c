#pragma once

#include <vector>

#include "game/rules/Rules.h"
#include "platform/components/Collider2D.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace game {

/// A pawn-count button: a tap stores its count for the match and lights its own highlight. The
/// board set-up plays the count stored (the default for a count the rules do not offer).
class NumberOfCoins : public platform::Behaviour {
public:
    int number = rules::kDefaultPawns;
    /// Sprites shown, and hidden, when this button is chosen.
    std::vector<platform::NodeRef> onSprites, offSprites;

    static void describe(platform::Describer<NumberOfCoins>& d);
    void start() override;
    void update() override;

private:
    platform::Collider2D* tapArea_ = nullptr;
};

}  // namespace game
