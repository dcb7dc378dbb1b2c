#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Registry.h"
#include "platform/render/Gui.h"

namespace game {

/// An immediate-mode label laid out on the 720 × 1280 reference screen: its font size and its
/// offset from its node are reference pixels, scaled to the device's screen each time it is
/// drawn. The registered labels (_text, _textRatUss) derive from it and give only their words.
class ReferenceScreenLabel : public platform::Behaviour {
public:
    platform::GuiSkin bubbleStyle;
    /// Reference pixels of a 720-pixel-wide screen.
    int fontSize = 25;
    /// Reference pixels that move the label left of and above its node.
    float xPosition = 20;
    float ypositon = 5;
    platform::Color textColor{1, 1, 1, 1};
    /// Replaced by the label's own words each time it is drawn.
    std::string text;

    void onGui() override;

    /// The font size in device pixels for a reference size, on the engine's screen.
    static int deviceFontSize(int referenceSize);
    /// Where the label goes on the engine's screen (pixels from the top left) for a node projected
    /// to `nodeOnScreen` (pixels from the bottom left, as a phone reports a screen point).
    static platform::GuiRect placement(platform::Vec2 nodeOnScreen, float xOffset, float yOffset);

protected:
    explicit ReferenceScreenLabel(const char* words) : words_(words) {}

    /// Every field by name, for the registered labels' describe.
    template <class Label>
    static void describeLabel(platform::Describer<Label>& d) {
        d.template field<platform::GuiSkin>("bubbleStyle", &ReferenceScreenLabel::bubbleStyle);
        d.template field<int>("fontSize", &ReferenceScreenLabel::fontSize);
        d.template field<float>("xPosition", &ReferenceScreenLabel::xPosition);
        d.template field<float>("ypositon", &ReferenceScreenLabel::ypositon);
        d.template field<platform::Vec2>("rectPosition", &ReferenceScreenLabel::rectPosition);
        d.template field<platform::Color>("textColor", &ReferenceScreenLabel::textColor);
        d.template field<std::string>("text", &ReferenceScreenLabel::text);
        d.template field<platform::GuiRect>("drawnRect", &ReferenceScreenLabel::drawnRect);
    }

private:
    const char* words_;
    /// The node's screen point when last drawn, y from the bottom.
    platform::Vec2 rectPosition;
    /// Where the label was last drawn: kept for tests and the drive protocol to read.
    platform::GuiRect drawnRect;
};

}  // namespace game
