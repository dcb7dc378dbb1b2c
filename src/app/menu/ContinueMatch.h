#pragma once

#include <optional>

#include "game/state/SavedMatch.h"
#include "game/state/SceneIndex.h"
#include "game/turns/GameManager.h"
#include "platform/components/Collider2D.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace game {

/// The main menu's Continue button: shown only while a saved match can be resumed (docs/resume.md);
/// a tap loads the game scene into exactly that match.
class ContinueMatch : public platform::Behaviour {
public:
    /// The scene that resumes the match.
    int level = kGameScene;

    static void describe(platform::Describer<ContinueMatch>& d);
    void start() override;
    void update() override;
    /// Whether a saved match is on offer.
    bool HasSavedMatch() { return saved_.has_value(); }

private:
    std::optional<SavedMatch> saved_;
    platform::ComponentRef<GameManager> gameManager_;
    platform::Collider2D* tapArea_ = nullptr;
};

}  // namespace game
