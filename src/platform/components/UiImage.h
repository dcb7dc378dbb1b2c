#pragma once

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/core/Roles.h"

namespace platform {

/// A UI picture (or a plain rounded rectangle when it has no sprite).
class UiImage : public Component, public Drawable {
public:
    SpriteRef sprite = nullptr;
    Color color;
    Vec2 size{1, 1};
    float radius = 0;  // corner radius as a fraction of the height
    int order = 0;

    static void describe(Describer<UiImage>& d);
    void draw(DrawContext& ctx) override;
};

}  // namespace platform
