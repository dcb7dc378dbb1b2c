/*
 * Compares the expected scene and the screen size with those last prepared and, when they differ,
 * rebuilds one draw list and passes it to the renderer.
 */
#include "platform/backend/sdl/NextScreen.h"

#include "platform/backend/sdl/DrawListRenderer.h"
#include "platform/components/DrawPass.h"
#include "platform/core/DataError.h"
#include "platform/core/Engine.h"

namespace platform::sdl {

void NextScreen::follow(Engine& engine, DrawListRenderer& drawer, const DrawList& frame) {
    int next = engine.expectedScene();
    if (next >= 0 && !DrawListRenderer::hiddenByCover(frame)) next = scene_;  // not yet: the fade still shows
    if (next == scene_ && engine.screenWidth() == width_ && engine.screenHeight() == height_) return;
    // Recorded before the build, so a scene file that fails is not read again on every frame.
    scene_ = next;
    width_ = engine.screenWidth(), height_ = engine.screenHeight();
    pictures_.items.clear();
    try {
        if (next >= 0) buildSceneDrawList(engine, next, pictures_);
    } catch (const DataError&) {
        pictures_.items.clear();  // a bad file: its load reports it
    }
    drawer.prepare(pictures_);
}

}  // namespace platform::sdl
