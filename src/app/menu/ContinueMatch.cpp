/*
 * Reads the save file once at the start, hides its node when there is nothing to resume, and
 * otherwise waits for a tap that hands the match over and loads the scene.
 */
#include "app/menu/ContinueMatch.h"

#include "app/dialogs/SceneLinks.h"
#include "game/turns/MatchResume.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefStore.h"

namespace game {

void ContinueMatch::describe(platform::Describer<ContinueMatch>& d) {
    d.field("level", &ContinueMatch::level);
    d.method("HasSavedMatch", &ContinueMatch::HasSavedMatch);
}

void ContinueMatch::start() {
    gameManager_ = sceneTurnManager();
    tapArea_ = node()->get<platform::Collider2D>();
    const platform::PrefStore& prefs = platform::Engine::current().prefs();
    // Without a preference file on disk there is no folder to look in, so saved_ stays empty and
    // the button hides.
    if (prefs.savesToDisk() && !prefs.file().parent_path().empty())
        saved_ = resume::readSaveFile(resume::saveFileBeside(prefs.file()));
    if (!saved_) node()->setActive(false);
}

void ContinueMatch::update() {
    if (!saved_ || !Utility::isClicked_2D(tapArea_) || AppController::_isDialogue) return;
    resume::applySettings(*saved_);
    resume::setPending(*saved_);
    if (gameManager_) gameManager_->LoadScene(level);
}

}  // namespace game

using game::ContinueMatch;
DT_REGISTER_CLASS(ContinueMatch);
