#pragma once

#include "game/state/MatchState.h"
#include "platform/core/Component.h"
#include "platform/core/NodeRef.h"
#include "platform/core/Registry.h"

namespace game {

/// The strength of one CPU seat on its seat card: a press on the card's CPU plate moves it on,
/// Normal → Hard → Easy → Normal, and its mark (a text below the plate, shown while the seat is a
/// CPU) names it. The strength is kept in the preference store under "CpuStrength" and the colour's
/// name ("CpuStrengthRed"), read as the screen opens, and written into the strength the match plays.
class CpuStrengthPlate : public platform::Behaviour {
public:
    PawnType colour = PawnType::Red;
    /// The node whose text names the strength.
    platform::NodeRef mark;

    static void describe(platform::Describer<CpuStrengthPlate>& d);
    void start() override;
    void update() override;
    /// The press on the CPU plate: the next strength, kept.
    void CycleStrength();

    /// The preference key of a colour's strength.
    static std::string prefKey(PawnType colour);

private:
    CpuStrength& strength() const;
    void showMark();
};

}  // namespace game
