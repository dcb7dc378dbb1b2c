#pragma once

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/core/Roles.h"

namespace platform {

/// Draws a sprite centred on its node, tinted, in draw order. Switching the component off hides it.
class SpriteRenderer : public Component, public Drawable {
public:
    SpriteRef sprite = nullptr;
    Color color;
    int order = 0;

    static void describe(Describer<SpriteRenderer>& d);
    void draw(DrawContext& ctx) override;
};

}  // namespace platform
