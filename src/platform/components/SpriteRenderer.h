#pragma once

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/render/DrawList.h"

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

/// Marks a subtree laid out in pixels of the 720 × 1280 reference screen, drawn over the world.
class Canvas : public Component {
public:
    bool screenSpace = true;
    int order = 0;
    static void describe(Describer<Canvas>& d);
};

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
