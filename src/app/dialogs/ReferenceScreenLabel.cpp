#include "app/dialogs/ReferenceScreenLabel.h"

#include <cmath>

#include "platform/components/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"

namespace game {

namespace {
constexpr float kReferenceWidth = 720;
constexpr float kReferenceHeight = 1280;
}  // namespace

// The steps are kept in this order, in single precision, so that a size lands on the same whole
// pixel as the layout it was tuned against (25 at 1080 wide is 37.5 before it is floored).
int ReferenceScreenLabel::deviceFontSize(int referenceSize, int screenWidth) {
    float size = static_cast<float>(referenceSize) * 100;
    size /= kReferenceWidth;
    size /= 100;
    size *= static_cast<float>(screenWidth);
    return static_cast<int>(std::floor(size));
}

platform::GuiRect ReferenceScreenLabel::placement(platform::Vec2 nodeOnScreen, float xOffset, float yOffset,
                                                  int screenWidth, int screenHeight) {
    float left = xOffset * 100;
    left /= -kReferenceWidth;
    left /= 100;
    float up = yOffset * 100;
    up /= -kReferenceHeight;
    up /= 100;
    const float width = static_cast<float>(screenWidth);
    const float height = static_cast<float>(screenHeight);
    return {nodeOnScreen.x + left * width, height - nodeOnScreen.y + up * height, 0, 0};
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
    style.fontSize = static_cast<float>(deviceFontSize(fontSize, engine.screenWidth()));
    drawnRect = placement(rectPosition, xPosition, ypositon, engine.screenWidth(), engine.screenHeight());
    platform::Gui::label(drawnRect, text, style);
}

}  // namespace game
