#pragma once

#include <vector>

#include "game/state/MatchState.h"
#include "platform/components/Collider2D.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace game {

/// One seat row of the player pop-up: each tap moves its seat on from CPU to a man, to a woman, and
/// back to CPU, marks the chosen option and writes the seat's avatar and name plate. The row shows
/// the chosen option only, so what it shows is what a tap chose. The seat states it writes are the
/// statics the game scene plays with.
class UserSelection : public platform::Behaviour, public UserSelectionStatics {
public:
    bool IsGreen = false, IsBlue = false, IsRed = false, IsYellow = false;
    /// The options: [0] CPU, [1] a woman, [2] a man. Each shows its name plate; its mark is the first
    /// child of its second child.
    std::vector<platform::NodeRef> newGames;
    platform::SpriteRef male = nullptr, female = nullptr, droid = nullptr;

    static void describe(platform::Describer<UserSelection>& d);
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    /// The seat plays as the computer, shown so on its row: as the set-up screen opens, every seat
    /// in play starts there, before its row is first shown.
    void sitComputer();

private:
    PawnType colour() const;
    void cycleSeat();
    void moveMark();
    /// A row shown again after a smaller player count left its seat empty plays as CPU, marked so.
    void becomeCpuAgain();
    void markCpuOption();
    void becomeCpu();
    void markOption(std::size_t index, bool chosen);

    int currentValue = 0;
    bool isMale = false;
    bool started_ = false;
    platform::Collider2D* tapArea_ = nullptr;
};

}  // namespace game
