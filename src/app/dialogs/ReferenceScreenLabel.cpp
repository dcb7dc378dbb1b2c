#include "app/dialogs/ReferenceScreenLabel.h"

#include <cmath>

#include "game/state/MatchState.h"
#include "platform/components/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"

namespace game {

// The match record's reference-screen helpers scale in single precision, step by step, so that a
// size lands on the same whole pixel as the layout it was tuned against (25 at 1080 wide is 37.5
// before it is floored). The offsets move the label left and up.
int ReferenceScreenLabel::deviceFontSize(int referenceSize) {
    return static_cast<int>(std::floor(AppController::getMWidth(static_cast<float>(referenceSize))));
}

platform::GuiRect ReferenceScreenLabel::placement(platform::Vec2 nodeOnScreen, float xOffset, float yOffset) {
    const float height = static_cast<float>(platform::Engine::current().screenHeight());
    return {nodeOnScreen.x - AppController::getMWidth(xOffset),
            height - nodeOnScreen.y - AppController::getMHeight(yOffset), 0, 0};
}

void ReferenceScreenLabel::onGui() {
    text = words_;
    platform::Engine& engine = platform::Engine::current();
    const platform::Camera* camera = platform::mainCamera(engine);
    if (!camera || bubbleStyle.customStyles.empty()) return;
    const platform::Vec2 fromTop = camera->worldToScreen(node()->position());
    rectPosition = {fromTop.x, static_cast<float>(engine.screenHeight()) - fromTop.y};
    platform::GuiStyle& style = bubbleStyle.customStyles.front();
    style.textColor = textColor;
    style.fontSize = static_cast<float>(deviceFontSize(fontSize));
    drawnRect = placement(rectPosition, xPosition, ypositon);
    platform::Gui::label(drawnRect, text, style);
}

}  // namespace game
