#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/core/Roles.h"

namespace platform {

/// A line or two of text in DejaVu Sans.
class UiText : public Component, public Drawable {
public:
    std::string text;
    float fontSize = 0.3f;
    Color color;
    bool bold = false;
    std::string align = "center";
    Vec2 size{1, 1};
    int order = 0;

    static void describe(Describer<UiText>& d);
    void draw(DrawContext& ctx) override;
};

}  // namespace platform
