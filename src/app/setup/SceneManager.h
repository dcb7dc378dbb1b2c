#pragma once

#include <vector>

#include "game/turns/GameManager.h"
#include "platform/components/Collider2D.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace game {

/// A button that leaves its screen when tapped. A plain one (`isMainMenu`) just fades to `level`;
/// the set-up screen's play button (`isTrue`) first checks that a person plays and that at least two
/// seats take part, and otherwise shows `atleastOneHuman` for two seconds.
class SceneManager : public platform::Behaviour {
public:
    /// The scene index the button loads.
    int level = 0;
    bool isMainMenu = false;
    bool isTrue = false;
    /// The male and female option of every seat row: one tagged "White" means a person plays.
    std::vector<platform::NodeRef> User_Male, User_Female;
    /// The nodes whose "Gray" tags count the seats that take part.
    std::vector<platform::NodeRef> noneObj;
    platform::NodeRef atleastOneHuman;

    static void describe(platform::Describer<SceneManager>& d);
    void awake() override;
    void start() override;
    void update() override;

    /// Acts on the last validating tap's result without counting again.
    void SelectOkBtn();
    /// Target of the delayed call: hides the warning again.
    void oneHumanPanel();

private:
    void onTap();
    void validateAndPlay();
    void loadLevel();

    bool hasUser = false;
    bool hasNone = false;
    platform::ComponentRef<GameManager> gameManager;
    platform::Collider2D* tapArea_ = nullptr;
};

}  // namespace game
