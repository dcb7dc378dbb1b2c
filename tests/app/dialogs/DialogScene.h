#pragma once

#include <string>

#include "game/state/MatchState.h"
#include "support/EngineHarness.h"

namespace game {

/// The small dialog screens of tests/fixtures/dialogs, their animations beside them, with the
/// match record back at its start values.
class DialogScene : public support::EngineHarness {
protected:
    DialogScene() : EngineHarness(support::fixtureDir("dialogs"), {support::fixtureDir("dialogs")}) {}

    void SetUp() override {
        EngineHarness::SetUp();
        AppController::resetToInitialValues();
    }

    /// Loads a screen on a screen of that size and runs its first frame.
    void open(int scene, int screenWidth = 720, int screenHeight = 1280) {
        start().setScreenSize(screenWidth, screenHeight);
        load(scene);
        steps(1);
    }
    /// A tap on a node's position.
    void tapOn(const std::string& path) { tap(screenOf(*node(path))); }
};

}  // namespace game
