#include "platform/backend/sdl/DrawListRenderer.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/DataError.h"
#include "platform/core/DataFile.h"
#include "platform/core/Log.h"
#include "platform/render/FrameChange.h"

namespace platform::sdl {
namespace {

// Budgets: a few screens' worth of sprites at a large window size, and a lot of text.
constexpr std::size_t kSpriteBytes = 192u << 20, kSpriteEntries = 768;
constexpr std::size_t kTextBytes = 48u << 20, kTextEntries = 512;
// Larger pictures than this are rasterised at this size and scaled up by the renderer.
constexpr int kMaxRasterSide = 4096;
// A cached raster of an SVG at most this share larger or smaller on each side serves a new size.
constexpr double kNearRasterShare = 0.02;
constexpr int kMaxFontPx = 512;
// A picture copied larger than this many target sides goes through drawMagnifiedPart: the copy
// scales its whole destination first, and at a huge zoom one texel is already that large.
constexpr float kMaxCopySides = 3.0f;
// Rounds of taking in whole the items a frame drawn in part would cut unevenly, before the whole
// frame is drawn instead.
constexpr int kAreaRounds = 4;
// Width of the soft edge of a rectangle, in pixels: it stands in for anti-aliasing.
constexpr float kFeather = 1.0f;
constexpr float kDegrees = 3.14159265358979f / 180.0f;
// A frame's share of making textures from pictures prepared for the next screen: about a
// full-screen picture, so the frames of a fade stay short.
constexpr std::size_t kPreparedBytesPerFrame = 8u << 20;
constexpr int kPreparedTextsPerFrame = 4;
// Workers that prepare the next screen's pictures: off the frame, yet leaving the game a core.
constexpr unsigned kMaxPictureWorkers = 2;

bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

std::size_t pictureWorkerCount() {
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, kMaxPictureWorkers);
}

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255.0f)); }
SDL_Color toSdl(const Color& c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

void setDrawColour(SDL_Renderer* r, const Color& c) {
    const SDL_Color s = toSdl(c);
    SDL_SetRenderDrawColor(r, s.r, s.g, s.b, 255);  // the screen itself is opaque
}

/// The side an SVG is rasterised at: its size on the target, but no more than twice the target's
/// longer side (a zoomed-in picture shows only part of itself) and never beyond kMaxRasterSide.
int rasterSide(float pixels, const SDL_Rect& view) {
    const int limit = std::min(kMaxRasterSide, 2 * std::max({view.w, view.h, 1}));
    return static_cast<int>(std::clamp(std::round(static_cast<double>(pixels)), 1.0, static_cast<double>(limit)));
}

SDL_Rect viewportRect(const DrawList& list) {
    const int x0 = static_cast<int>(std::lround(list.viewportX)),
              y0 = static_cast<int>(std::lround(list.viewportY));
    const int x1 = static_cast<int>(std::lround(list.viewportX + list.viewportW));
    const int y1 = static_cast<int>(std::lround(list.viewportY + list.viewportH));
    return {x0, y0, x1 - x0, y1 - y0};
}

void tint(SDL_Texture* texture, const Color& colour) {
    const SDL_Color c = toSdl(colour);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

/// A box in an item's own unrotated frame, from its centre.
struct LocalBox {
    double u0, u1, v0, v1;
};

/// The bounding box of the target's corners in the item's frame (its rotation undone).
LocalBox targetInItemFrame(const DrawItem& item, const SDL_Rect& view) {
    const double radians = static_cast<double>(item.rotation) * kDegrees;
    const double cs = std::cos(radians), sn = std::sin(radians);
    LocalBox box{INFINITY, -INFINITY, INFINITY, -INFINITY};
    for (const double x : {double(view.x), double(view.x) + view.w})
        for (const double y : {double(view.y), double(view.y) + view.h}) {
            const double dx = x - item.cx, dy = y - item.cy;
            const double u = dx * cs + dy * sn, v = -dx * sn + dy * cs;
            box = {std::min(box.u0, u), std::max(box.u1, u), std::min(box.v0, v), std::max(box.v1, v)};
        }
    return box;
}

bool finiteItem(const DrawItem& item) {
    return std::isfinite(item.cx) && std::isfinite(item.cy) && std::isfinite(item.w) && std::isfinite(item.h) &&
           std::isfinite(item.rotation) && std::isfinite(item.radius);
}

/// A rect cut down to what can reach the target, for the same reason as visiblePart: sides further
/// than its corner radius beyond the target move in to there, so their corners stay out of sight.
/// Empty when it lies wholly outside the target.
std::optional<DrawItem> visibleRect(const DrawItem& item, const SDL_Rect& view) {
    const double hw = item.w / 2.0, hh = item.h / 2.0;
    const LocalBox box = targetInItemFrame(item, view);
    const double margin = std::max(0.0f, item.radius) + kFeather + 1;
    const double left = std::max(-hw, box.u0 - margin), right = std::min(hw, box.u1 + margin);
    const double top = std::max(-hh, box.v0 - margin), bottom = std::min(hh, box.v1 + margin);
    if (right <= left || bottom <= top) return std::nullopt;
    const double radians = static_cast<double>(item.rotation) * kDegrees;
    const double uc = (left + right) / 2, vc = (top + bottom) / 2;
    DrawItem cut = item;
    cut.cx = static_cast<float>(item.cx + uc * std::cos(radians) - vc * std::sin(radians));
    cut.cy = static_cast<float>(item.cy + uc * std::sin(radians) + vc * std::cos(radians));
    cut.w = static_cast<float>(right - left);
    cut.h = static_cast<float>(bottom - top);
    if (left == -hw && right == hw && top == -hh && bottom == hh) return item;  // drawn as it is
    return cut;
}

/// Whether an unrotated rect reaches beyond the target on every side by more than its corners and
/// soft edge: all the target shows of it is its colour (the fade's cover, a dialog's scrim).
bool coversTarget(const DrawItem& item, const SDL_Rect& view) {
    if (item.rotation != 0) return false;
    const double margin = std::max(0.0f, item.radius) + kFeather;
    return item.cx - item.w / 2.0 <= view.x - margin && item.cx + item.w / 2.0 >= view.x + view.w + margin &&
           item.cy - item.h / 2.0 <= view.y - margin && item.cy + item.h / 2.0 >= view.y + view.h + margin;
}

/// The last item that hides the whole target under its own colour, if any.
std::optional<std::size_t> topmostCover(const DrawList& list, const SDL_Rect& view) {
    for (std::size_t i = list.items.size(); i-- > 0;) {
        const DrawItem& item = list.items[i];
        if (item.kind == DrawItem::Kind::Rect && channel(item.tint.a) == 255 && finiteItem(item) &&
            coversTarget(item, view))
            return i;
    }
    return std::nullopt;
}

/// The part of a sprite's picture that can reach the target, and where it goes.
struct VisiblePart {
    bool whole = true;  // the picture lies within the target: drawn as it is
    SDL_Rect source{};  // texels of the picture
    SDL_FRect dst{};    // before rotation; rotated about `pivot`, the sprite's centre
    SDL_FPoint pivot{};
};

/// A zoomed-in sprite can be many times the target's size, and the renderer scales the whole
/// destination before it clips (gigabytes at a large zoom). So only the texels whose square can
/// reach the target are drawn: the target's corners are taken into the sprite's own unrotated
/// frame, and their bounding box, widened to whole texels, is the part drawn. Empty when the
/// sprite lies wholly outside the target.
std::optional<VisiblePart> visiblePart(const DrawItem& item, int textureW, int textureH, const SDL_Rect& view) {
    const double w = item.w, h = item.h;
    const auto [u0, u1, v0, v1] = targetInItemFrame(item, view);
    const double texelW = w / textureW, texelH = h / textureH;
    const int sx0 = static_cast<int>(std::clamp(std::floor((u0 + w / 2) / texelW), 0.0, double(textureW)));
    const int sx1 = static_cast<int>(std::clamp(std::ceil((u1 + w / 2) / texelW), 0.0, double(textureW)));
    const int sy0 = static_cast<int>(std::clamp(std::floor((v0 + h / 2) / texelH), 0.0, double(textureH)));
    const int sy1 = static_cast<int>(std::clamp(std::ceil((v1 + h / 2) / texelH), 0.0, double(textureH)));
    if (sx1 <= sx0 || sy1 <= sy0) return std::nullopt;
    VisiblePart part;
    part.whole = sx0 == 0 && sy0 == 0 && sx1 == textureW && sy1 == textureH;
    if (part.whole) {
        part.dst = {item.cx - item.w / 2, item.cy - item.h / 2, item.w, item.h};
        part.pivot = {item.w / 2, item.h / 2};
        return part;
    }
    part.source = {sx0, sy0, sx1 - sx0, sy1 - sy0};
    const double left = sx0 * texelW - w / 2, top = sy0 * texelH - h / 2;  // from the sprite's centre
    part.dst = {static_cast<float>(item.cx + left), static_cast<float>(item.cy + top),
                static_cast<float>((sx1 - sx0) * texelW), static_cast<float>((sy1 - sy0) * texelH)};
    part.pivot = {static_cast<float>(-left), static_cast<float>(-top)};
    return part;
}

/// A PNG is loaded once at its own size; an SVG is drawn afresh for every size it is shown at.
DrawListRenderer::SpriteKey spriteKey(const Sprite& sprite, int width, int height) {
    return {&sprite, sprite.isSvg ? width : 0, sprite.isSvg ? height : 0};
}

/// A rounded rectangle as a fan around its centre (vertex 0), then for each point of its outline a
/// solid vertex half the feather inside the edge and a clear one half the feather outside it. Each
/// corner is an arc around a centre inset by the radius.
std::vector<SDL_Vertex> roundedRectVertices(const DrawItem& item) {
    const float hw = item.w / 2, hh = item.h / 2;
    const float radius = std::clamp(item.radius, kFeather / 2, std::max(std::min(hw, hh), kFeather / 2));
    const float inner = radius - kFeather / 2, outer = radius + kFeather / 2;
    const int steps = std::clamp(static_cast<int>(std::ceil(radius / 4)) + 1, 2, 16);  // segments per corner
    const float cornerX[4] = {hw - radius, radius - hw, radius - hw, hw - radius};
    const float cornerY[4] = {hh - radius, hh - radius, radius - hh, radius - hh};
    const float cs = std::cos(item.rotation * kDegrees), sn = std::sin(item.rotation * kDegrees);
    const SDL_Color solid = toSdl(item.tint);
    const SDL_Color clear{solid.r, solid.g, solid.b, 0};
    auto vertex = [&](float x, float y, SDL_Color c) {
        return SDL_Vertex{{item.cx + x * cs - y * sn, item.cy + x * sn + y * cs}, c, {0, 0}};
    };

    std::vector<SDL_Vertex> vertices{vertex(0, 0, solid)};
    for (int corner = 0; corner < 4; ++corner)
        for (int s = 0; s <= steps; ++s) {
            const float degrees =
                90.0f * (static_cast<float>(corner) + static_cast<float>(s) / static_cast<float>(steps));
            const float dx = std::cos(degrees * kDegrees), dy = std::sin(degrees * kDegrees);
            vertices.push_back(vertex(cornerX[corner] + dx * inner, cornerY[corner] + dy * inner, solid));
            vertices.push_back(vertex(cornerX[corner] + dx * outer, cornerY[corner] + dy * outer, clear));
        }
    return vertices;
}

/// Triangles over roundedRectVertices: the fan of the inside and the band of the soft edge.
std::vector<int> fanWithRim(int outlinePoints) {
    std::vector<int> indices;
    indices.reserve(static_cast<std::size_t>(outlinePoints) * 9);
    for (int i = 0; i < outlinePoints; ++i) {
        const int in = 1 + 2 * i, out = in + 1;
        const int nextIn = 1 + 2 * ((i + 1) % outlinePoints), nextOut = nextIn + 1;
        indices.insert(indices.end(), {0, in, nextIn, in, out, nextOut, in, nextOut, nextIn});
    }
    return indices;
}

/// How many items from the bottom up two frames have in common.
std::size_t commonBottom(const std::vector<DrawItem>& a, const std::vector<DrawItem>& b) {
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    while (i < n && looksTheSame(a[i], b[i])) ++i;
    return i;
}

/// A frame's screen, colours and viewport, without its items.
DrawList frameSettingsOf(const DrawList& list) {
    DrawList settings;
    settings.screenWidth = list.screenWidth, settings.screenHeight = list.screenHeight;
    settings.background = list.background, settings.letterbox = list.letterbox;
    settings.viewportX = list.viewportX, settings.viewportY = list.viewportY;
    settings.viewportW = list.viewportW, settings.viewportH = list.viewportH;
    return settings;
}

}  // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, const Assets& assets)
    : renderer_(renderer),
      assets_(assets),
      sprites_(kSpriteBytes, kSpriteEntries),
      texts_(kTextBytes, kTextEntries),
      software_(isSoftware(renderer)),
      turned_(renderer),
      workers_(pictureWorkerCount()) {}

DrawListRenderer::~DrawListRenderer() = default;

void DrawListRenderer::render(const DrawList& list) {
    const SDL_Rect view = viewportRect(list);
    sprites_.setNow(clockNow());
    texts_.setNow(clockNow());
    turned_.setNow(clockNow());
    adoptPreparedPictures();
    const std::optional<std::size_t> cover = topmostCover(list, view);
    loadNewPictures(list, cover.value_or(0));
    // Under an opaque cover (the fade's, at its end) nothing shows: the backdrop is left as it is.
    if (cover) drawBackground(list, view);
    const std::size_t first = cover ? *cover : drawBottom(list, view);
    if (view.w > 0 && view.h > 0) drawItems(list, first, list.items.size(), view);
    lastItems_ = list.items;
    lastFrame_ = frameSettingsOf(list);
}

ScreenRect DrawListRenderer::render(const DrawList& list, const ScreenRect& area) {
    const ScreenRect drawn = areaCuttingCleanly(list, area);
    area_ = SDL_Rect{drawn.x, drawn.y, drawn.w, drawn.h};
    SDL_RenderSetClipRect(renderer_, &*area_);
    render(list);
    area_.reset();
    SDL_RenderSetClipRect(renderer_, nullptr);
    return drawn;
}

ScreenRect DrawListRenderer::areaCuttingCleanly(const DrawList& list, ScreenRect area) {
    const SDL_Rect view = viewportRect(list);
    const ScreenRect screen{0, 0, list.screenWidth, list.screenHeight};
    // Each item taken in whole may reach across another one's edge: a few rounds settle it.
    for (int round = 0; round < kAreaRounds; ++round) {
        bool grew = false;
        for (const DrawItem& item : list.items) {
            const ScreenRect box = intersect(itemBounds(item), screen);
            if (intersect(box, area).empty() || unite(area, box) == area || cutsCleanly(item, view)) continue;
            area = unite(area, box);
            grew = true;
        }
        if (!grew) return area;
    }
    return screen;
}

bool DrawListRenderer::cutsCleanly(const DrawItem& item, const SDL_Rect& view) {
    switch (item.kind) {
        case DrawItem::Kind::Text:
            return true;  // copied at its own size (turned, as a whole)
        case DrawItem::Kind::Rect:
            return coversTarget(item, view);  // a fill; other rects are triangles
        case DrawItem::Kind::Sprite:
            break;
    }
    if (item.rotation != 0) return true;  // turned as a whole, then copied
    if (!item.sprite || !finiteItem(item)) return true;  // not drawn
    // A scaled copy that is cut samples its picture a little elsewhere than a whole one.
    SDL_Texture* texture = cachedPicture(*item.sprite, rasterSide(item.w, view), rasterSide(item.h, view));
    int tw = 0, th = 0;
    if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0) return false;
    return std::abs(tw - item.w) <= 1 && std::abs(th - item.h) <= 1;
}

const SDL_Rect* DrawListRenderer::screenArea() const {
    return area_ && !SDL_GetRenderTarget(renderer_) ? &*area_ : nullptr;
}

std::size_t DrawListRenderer::drawBottom(const DrawList& list, const SDL_Rect& view) {
    const bool betBefore = std::exchange(betOnStillFrame_, false);
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const bool sameFrame = sameSettings(list, lastFrame_) && backdrop_.width == width && backdrop_.height == height;
    const std::size_t kept = sameFrame ? commonBottom(list.items, backdrop_.frame.items) : 0;
    const bool backdropHolds = backdrop_.picture && kept == backdrop_.frame.items.size() && kept > 0;
    // Still items beyond the backdrop (or a backdrop no longer right): draw it again with them.
    const std::size_t still =
        sameSettings(list, lastFrame_) && view.w > 0 && view.h > 0 ? commonBottom(list.items, lastItems_) : 0;
    if (still > (backdropHolds ? kept : 0) && makeBackdrop(list, still, view)) {
        SDL_RenderCopy(renderer_, backdrop_.picture.get(), nullptr, nullptr);
        return still;
    }
    if (backdropHolds) {
        SDL_RenderCopy(renderer_, backdrop_.picture.get(), nullptr, nullptr);
        return kept;
    }
    // A frame with nothing in common with the one before (a new screen) goes whole into the
    // backdrop, on the bet that it stands still: its next frame then copies it instead of drawing
    // it all again. A bottom that changes every frame loses the bet, so it is not made twice running.
    if (still == 0 && !betBefore && !lastItems_.empty() && !list.items.empty() && view.w > 0 && view.h > 0 &&
        makeBackdrop(list, list.items.size(), view)) {
        betOnStillFrame_ = true;
        SDL_RenderCopy(renderer_, backdrop_.picture.get(), nullptr, nullptr);
        return list.items.size();
    }
    drawBackground(list, view);
    return 0;
}

bool DrawListRenderer::makeBackdrop(const DrawList& list, std::size_t count, const SDL_Rect& view) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    if (!SDL_RenderTargetSupported(renderer_) || width <= 0 || height <= 0) return false;
    if (!backdrop_.picture || backdrop_.width != width || backdrop_.height != height) {
        backdrop_ = Backdrop{};
        backdrop_.picture.reset(
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
        if (!backdrop_.picture) return false;
        backdrop_.width = width, backdrop_.height = height;
        SDL_SetTextureBlendMode(backdrop_.picture.get(), SDL_BLENDMODE_NONE);  // it covers the whole target
    }
    SDL_Texture* const screen = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, backdrop_.picture.get()) != 0) {
        backdrop_ = Backdrop{};
        return false;
    }
    drawBackground(list, view);
    drawItems(list, 0, count, view);
    SDL_SetRenderTarget(renderer_, screen);
    backdrop_.frame = frameSettingsOf(list);
    backdrop_.frame.items.assign(list.items.begin(), list.items.begin() + static_cast<std::ptrdiff_t>(count));
    return true;
}

void DrawListRenderer::drawBackground(const DrawList& list, const SDL_Rect& view) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    setDrawColour(renderer_, list.letterbox);
    if (const SDL_Rect* area = screenArea())
        SDL_RenderFillRect(renderer_, area);  // a clear would reach beyond it
    else
        SDL_RenderClear(renderer_);
    if (view.w <= 0 || view.h <= 0) return;
    setDrawColour(renderer_, list.background);
    SDL_RenderFillRect(renderer_, &view);
}

void DrawListRenderer::drawItems(const DrawList& list, std::size_t first, std::size_t end, const SDL_Rect& view) {
    SDL_Rect clip = view;
    if (const SDL_Rect* area = screenArea()) SDL_IntersectRect(&view, area, &clip);
    if (SDL_RectEmpty(&clip)) return;
    SDL_RenderSetClipRect(renderer_, &clip);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (std::size_t i = first; i < end; ++i) {
        const DrawItem& item = list.items[i];
        if (item.tint.a <= 0) continue;
        switch (item.kind) {
            case DrawItem::Kind::Sprite:
                drawSprite(item, view);
                break;
            case DrawItem::Kind::Rect:
                if (!finiteItem(item)) break;
                if (coversTarget(item, view))
                    fillTarget(item.tint, view);
                else if (const std::optional<DrawItem> cut = visibleRect(item, view))
                    drawRect(*cut);
                break;
            case DrawItem::Kind::Text:
                drawText(item);
                break;
        }
    }
    SDL_RenderSetClipRect(renderer_, screenArea());
}

void DrawListRenderer::drawSprite(const DrawItem& item, const SDL_Rect& view) {
    if (!item.sprite || !(item.w >= 0.5f && item.h >= 0.5f)) return;
    if (!finiteItem(item)) return;
    SDL_Texture* texture = spriteTexture(*item.sprite, rasterSide(item.w, view), rasterSide(item.h, view));
    if (!texture) return;
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const std::optional<VisiblePart> part = visiblePart(item, tw, th, view);
    if (!part) return;
    if (!part->whole && std::max(part->dst.w, part->dst.h) > kMaxCopySides * std::max(view.w, view.h)) {
        drawMagnifiedPart(item, texture, view);
        return;
    }
    // A turned picture on the software renderer is sampled into place by our own code: SDL's
    // turns every pixel of it into a new picture on each copy.
    if (item.rotation != 0 && software_ &&
        turned_.draw(spriteKey(*item.sprite, tw, th), texture,
                     Turn{item.cx, item.cy, item.w, item.h, item.rotation, toSdl(item.tint)}))
        return;
    tint(texture, item.tint);
    if (item.rotation == 0 && std::abs(tw - item.w) <= 1 && std::abs(th - item.h) <= 1) {
        // A picture at its own size, on whole pixels: a plain copy, far cheaper than a scaled one.
        const SDL_Rect source = part->whole ? SDL_Rect{0, 0, tw, th} : part->source;
        const SDL_Rect dst{static_cast<int>(std::lround(part->dst.x)), static_cast<int>(std::lround(part->dst.y)),
                           source.w, source.h};
        SDL_RenderCopy(renderer_, texture, &source, &dst);
        return;
    }
    SDL_RenderCopyExF(renderer_, texture, part->whole ? nullptr : &part->source, &part->dst, item.rotation,
                      &part->pivot, SDL_FLIP_NONE);
}

void DrawListRenderer::drawMagnifiedPart(const DrawItem& item, SDL_Texture* texture, const SDL_Rect& view) {
    const double hw = item.w / 2.0, hh = item.h / 2.0;
    const LocalBox box = targetInItemFrame(item, view);
    const double left = std::max(-hw, box.u0), right = std::min(hw, box.u1);
    const double top = std::max(-hh, box.v0), bottom = std::min(hh, box.v1);
    const double radians = static_cast<double>(item.rotation) * kDegrees;
    const double cs = std::cos(radians), sn = std::sin(radians);
    const SDL_Color colour = toSdl(item.tint);
    auto vertex = [&](double u, double v) {
        return SDL_Vertex{{static_cast<float>(item.cx + u * cs - v * sn), static_cast<float>(item.cy + u * sn + v * cs)},
                          colour,
                          {static_cast<float>((u + hw) / item.w), static_cast<float>((v + hh) / item.h)}};
    };
    const SDL_Vertex corners[4] = {vertex(left, top), vertex(right, top), vertex(right, bottom),
                                   vertex(left, bottom)};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    tint(texture, Color{1, 1, 1, 1});  // the corners carry the tint
    SDL_RenderGeometry(renderer_, texture, corners, 4, indices, 6);
}

void DrawListRenderer::fillTarget(const Color& colour, const SDL_Rect& view) {
    const SDL_Color c = toSdl(colour);
    if (c.a == 255) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
        SDL_RenderFillRect(renderer_, &view);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    // Software blends a fill pixel by pixel, but a picture without alpha under a whole-copy alpha
    // two pixels at a time: several times faster over a whole screen (the fade's cover).
    if (SDL_Texture* plain = plainPicture(c, view)) {
        SDL_SetTextureAlphaMod(plain, c.a);
        SDL_RenderCopy(renderer_, plain, nullptr, &view);
        return;
    }
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer_, &view);
}

SDL_Texture* DrawListRenderer::plainPicture(const SDL_Color& colour, const SDL_Rect& view) {
    if (!software_) return nullptr;
    Plain& p = plain_;
    const bool sameColour = p.colour.r == colour.r && p.colour.g == colour.g && p.colour.b == colour.b;
    if (p.picture && p.width == view.w && p.height == view.h && sameColour) return p.picture.get();
    if (!p.picture || p.width != view.w || p.height != view.h) {
        p = Plain{};
        p.picture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, view.w, view.h));
        if (!p.picture) return nullptr;
        p.width = view.w, p.height = view.h;
        SDL_SetTextureBlendMode(p.picture.get(), SDL_BLENDMODE_BLEND);
    }
    SDL_Texture* const screen = SDL_GetRenderTarget(renderer_);
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer_, &clip);
    if (SDL_SetRenderTarget(renderer_, p.picture.get()) != 0) {
        plain_ = Plain{};
        return nullptr;
    }
    SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderTarget(renderer_, screen);
    SDL_RenderSetClipRect(renderer_, SDL_RectEmpty(&clip) ? nullptr : &clip);
    p.colour = colour;
    return p.picture.get();
}

void DrawListRenderer::drawRect(const DrawItem& item) {
    if (item.w <= 0 || item.h <= 0) return;
    const std::vector<SDL_Vertex> vertices = roundedRectVertices(item);
    const std::vector<int> indices = fanWithRim(static_cast<int>(vertices.size() - 1) / 2);
    SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

std::optional<DrawListRenderer::TextKey> DrawListRenderer::textKeyOf(const DrawItem& item) {
    if (item.kind != DrawItem::Kind::Text || item.tint.a <= 0 || item.text.empty() || !(item.fontPx >= 0.5f))
        return std::nullopt;
    const int pixelSize = std::clamp(static_cast<int>(std::lround(item.fontPx)), 1, kMaxFontPx);
    return TextKey{item.text, pixelSize, item.bold, item.align};
}

void DrawListRenderer::drawText(const DrawItem& item) {
    const std::optional<TextKey> key = textKeyOf(item);
    if (!key) return;
    const auto& [text, pixelSize, bold, align] = *key;
    SDL_Texture* texture = textTexture(text, pixelSize, bold, align);
    if (!texture) return;
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const float width = static_cast<float>(tw), height = static_cast<float>(th);
    float x = item.align < 0 ? item.cx - item.w / 2
                             : (item.align > 0 ? item.cx + item.w / 2 - width : item.cx - width / 2);
    float y = item.cy - height / 2;
    if (item.rotation == 0) {  // on whole pixels the glyphs stay as crisp as FreeType drew them
        x = std::round(x);
        y = std::round(y);
    }
    tint(texture, item.tint);
    const SDL_FRect dst{x, y, width, height};
    const SDL_FPoint pivot{item.cx - x, item.cy - y};
    SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, item.rotation, &pivot, SDL_FLIP_NONE);
}

SDL_Texture* DrawListRenderer::cachedPicture(const Sprite& sprite, int width, int height) {
    if (SDL_Texture* exact = sprites_.find(spriteKey(sprite, width, height))) return exact;
    if (!sprite.isSvg) return nullptr;
    // The same picture a little larger or smaller (the table of one screen beside another's, a
    // pulsing glow) is scaled rather than rasterised again: a large SVG takes tens of milliseconds.
    auto near = [](int have, int want) { return std::abs(have - want) <= kNearRasterShare * want; };
    return sprites_.findBetween({&sprite, 0, 0}, {&sprite, INT_MAX, INT_MAX}, [&](const SpriteKey& k) {
        return near(std::get<1>(k), width) && near(std::get<2>(k), height);
    });
}

SDL_Texture* DrawListRenderer::spriteTexture(const Sprite& sprite, int width, int height) {
    const SpriteKey key = spriteKey(sprite, width, height);
    if (SDL_Texture* cached = cachedPicture(sprite, width, height)) return cached;
    if (broken_.count(sprite.file.string())) return nullptr;
    return keepPicture(key, sprite, loadPicture(sprite, width, height));
}

std::vector<PictureWorkers::Job> DrawListRenderer::missingPictures(const DrawList& list, Fit fit, std::size_t from) {
    const SDL_Rect view = viewportRect(list);
    std::vector<PictureWorkers::Job> jobs;
    for (std::size_t i = from; i < list.items.size(); ++i) {
        const DrawItem& item = list.items[i];
        if (item.kind != DrawItem::Kind::Sprite || item.tint.a <= 0 || !item.sprite || !finiteItem(item) ||
            !(item.w >= 0.5f && item.h >= 0.5f))
            continue;
        const int width = rasterSide(item.w, view), height = rasterSide(item.h, view);
        const SpriteKey key = spriteKey(*item.sprite, width, height);
        const bool cached = fit == Fit::Exact ? sprites_.find(key) != nullptr : cachedPicture(*item.sprite, width, height) != nullptr;
        if (cached || broken_.count(item.sprite->file.string())) continue;
        if (std::none_of(jobs.begin(), jobs.end(), [&key](const PictureWorkers::Job& j) { return j.key == key; }))
            jobs.push_back(PictureWorkers::Job{key, item.sprite, width, height});
    }
    return jobs;
}

void DrawListRenderer::prepare(const DrawList& upcoming) {
    // The workers have the time to rasterise each picture at its own size, which the frame then
    // copies plainly, where a near size would be scaled on every frame.
    workers_.want(missingPictures(upcoming, Fit::Exact));
    textsToPrepare_.clear();
    for (const DrawItem& item : upcoming.items)
        if (const std::optional<TextKey> key = textKeyOf(item); key && !texts_.find(*key)) textsToPrepare_.push_back(*key);
}

bool DrawListRenderer::hiddenByCover(const DrawList& list) {
    return topmostCover(list, viewportRect(list)).has_value();
}

bool DrawListRenderer::picturesReady(const DrawList& list) { return missingPictures(list, Fit::Near).empty(); }

double DrawListRenderer::clockNow() { return static_cast<double>(SDL_GetTicks64()) / 1000.0; }

std::size_t DrawListRenderer::forgetOutgrownSizes(double seconds) {
    const double before = clockNow() - seconds;
    const std::size_t pictures = sprites_.dropOutgrown(before, [](const SpriteKey& k) { return std::get<0>(k); });
    const std::size_t labels = texts_.dropOutgrown(before, [](const TextKey& k) {
        const auto& [text, pixelSize, bold, align] = k;
        return std::tuple{text, bold, align};
    });
    return pictures + labels + turned_.forgetUnusedSince(before);
}

bool DrawListRenderer::preparing() { return !textsToPrepare_.empty() || workers_.busy(); }

void DrawListRenderer::adoptPreparedPictures() {
    for (PictureWorkers::Finished& done : workers_.takeFinished(kPreparedBytesPerFrame))
        keepPicture(done.key, *done.sprite, std::move(done.picture));
    // Text is set on this thread (a font is not to be shared between threads), a few labels a frame.
    for (int i = 0; i < kPreparedTextsPerFrame && !textsToPrepare_.empty(); ++i) {
        const auto& [text, pixelSize, bold, align] = textsToPrepare_.back();
        textTexture(text, pixelSize, bold, align);
        textsToPrepare_.pop_back();
    }
}

void DrawListRenderer::loadNewPictures(const DrawList& list, std::size_t from) {
    struct Job {
        PictureWorkers::Job job;
        LoadedPicture picture;
    };
    std::vector<Job> jobs;
    std::vector<PictureWorkers::Job> drawing;  // by the workers, prepared for this screen
    for (const PictureWorkers::Job& missing : missingPictures(list, Fit::Near, from)) {
        LoadedPicture picture;
        switch (workers_.claim(missing.key, picture)) {
            case PictureWorkers::Claim::Finished:
                keepPicture(missing.key, *missing.sprite, std::move(picture));
                break;
            case PictureWorkers::Claim::Drawing:
                drawing.push_back(missing);
                break;
            case PictureWorkers::Claim::NotHere:
                jobs.push_back(Job{missing, {}});
                break;
        }
    }
    if (jobs.size() >= 2) {  // one picture is drawn where it is needed
        // Threads only read and rasterise; the textures are made here, on the renderer's thread.
        std::atomic<std::size_t> next{0};
        auto work = [&jobs, &next] {
            for (std::size_t i; (i = next++) < jobs.size();)
                jobs[i].picture = loadPicture(*jobs[i].job.sprite, jobs[i].job.width, jobs[i].job.height);
        };
        const std::size_t helpers =
            std::min<std::size_t>(jobs.size(), std::max(1u, std::thread::hardware_concurrency())) - 1;
        std::vector<std::thread> threads;
        for (std::size_t t = 0; t < helpers; ++t) threads.emplace_back(work);
        work();
        for (auto& t : threads) t.join();
        for (Job& job : jobs) keepPicture(job.job.key, *job.job.sprite, std::move(job.picture));
    }
    for (const PictureWorkers::Job& job : drawing) keepPicture(job.key, *job.sprite, workers_.await(job.key));
}

SDL_Texture* DrawListRenderer::keepPicture(const SpriteKey& key, const Sprite& sprite, LoadedPicture picture) {
    std::size_t bytes = 0;
    SDL_Texture* texture = picture.surface ? upload(std::move(picture.surface), bytes) : nullptr;
    if (!texture) {
        broken_.insert(sprite.file.string());
        Log::line("Render: cannot draw sprite '" + sprite.name + "' from " + sprite.file.string() + ": " +
                  (picture.error.empty() ? SDL_GetError() : picture.error));
        return nullptr;
    }
    return sprites_.insert(key, TexturePtr(texture), bytes);
}

SDL_Texture* DrawListRenderer::textTexture(const std::string& text, int pixelSize, bool bold, int align) {
    const TextKey key{text, pixelSize, bold, align};
    if (SDL_Texture* cached = texts_.find(key)) return cached;
    TTF_Font* f = font(bold);
    if (!f) return nullptr;
    TTF_SetFontSize(f, pixelSize);
    TTF_SetFontWrappedAlign(f, align < 0 ? TTF_WRAPPED_ALIGN_LEFT
                                         : (align > 0 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER));
    // White glyphs: the item's colour is applied as a colour modulation when drawn.
    SurfacePtr surface(TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, 0));
    std::size_t bytes = 0;
    SDL_Texture* texture = surface ? upload(std::move(surface), bytes) : nullptr;
    if (!texture) return nullptr;  // e.g. text of only line breaks: nothing to show
    return texts_.insert(key, TexturePtr(texture), bytes);
}

TTF_Font* DrawListRenderer::font(bool bold) {
    FontPtr& slot = bold ? bold_ : regular_;
    if (slot) return slot.get();
    const char* relative = bold ? "fonts/DejaVuSans-Bold.ttf" : "fonts/DejaVuSans.ttf";
    if (broken_.count(relative)) return nullptr;
    const auto file = assets_.find(relative);
    std::string why = " (not under any asset folder; it is copied in when the build is configured)";
    if (!file.empty()) {
        std::string& bytes = bold ? boldBytes_ : regularBytes_;
        try {
            bytes = readDataFile(file, kMaxFontBytes);
            if (SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())))
                slot.reset(TTF_OpenFontRW(in, 1, 16));
            why = std::string(": ") + TTF_GetError();
        } catch (const DataError& e) {
            why = std::string(": ") + e.what();
        }
    }
    if (!slot) {
        broken_.insert(relative);
        Log::line(std::string("Render: cannot open font ") + relative + why + " - text is not drawn");
    }
    return slot.get();
}

SDL_Texture* DrawListRenderer::upload(SurfacePtr surface, std::size_t& bytes) {
    bytes = static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface.get());
    if (texture)
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);  // rotated and scaled pictures stay smooth
    return texture;
}

}  // namespace platform::sdl
