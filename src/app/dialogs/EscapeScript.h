#pragma once

#include "game/state/SceneIndex.h"
#include "game/turns/GameManager.h"
#include "platform/core/Component.h"
#include "platform/core/NodeRef.h"
#include "platform/core/Registry.h"

namespace game {

/// A screen's back key, on its release. On the main menu it opens the rate dialog (the quit
/// dialog once the player has rated), or closes that dialog and the four win nodes when any of
/// them is open. Elsewhere it fades to `GoToLevel`.
class EscapeScript : public platform::Behaviour {
public:
    int GoToLevel = kMenuScene;
    bool isMainMenu = false;
    /// The key is handled only when set.
    bool BackAllowd = false;
    platform::NodeRef rateUsDialog, quitdialog;
    platform::NodeRef redWins, greenWins, blueWins, yellowWins;
    /// Flipped by every main-menu back-key release this class handles.
    static inline bool isRatus = false;

    static void describe(platform::Describer<EscapeScript>& d);
    void awake() override;
    void update() override;

private:
    void toggleMenuDialog();
    void leaveScreen();

    platform::ComponentRef<GameManager> gameManager;
};

}  // namespace game
