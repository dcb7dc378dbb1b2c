#include "platform/backend/sdl/TurnedPictures.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::sdl {
namespace {

// The pixels kept of the pictures turned lately (a dice ring is some 210 KB at a large window).
constexpr std::size_t kKeptBytes = 4u << 20;
// How far past a visible texel's centre a smoothed sample still takes some of it, in texels
// (half a texel's diagonal and one texel between neighbours).
constexpr float kSampleReach = 1.5f;
constexpr double kRadians = 3.14159265358979323846 / 180.0;

std::uint32_t alphaOf(std::uint32_t argb) { return argb >> 24; }

/// A texel, clear beyond the picture's edge (so the turned edge is smoothed too).
std::uint32_t texel(const PictureSource& s, int x, int y) {
    if (x < 0 || y < 0 || x >= s.width || y >= s.height) return 0;
    return s.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width) + static_cast<std::size_t>(x)];
}

// Sample weights in 128ths: two channels weighted at once stay within their 16 bits.
constexpr std::uint32_t kWeightOne = 128;

/// Each channel of `a` and `b` mixed, `w` 128ths of the way to `b` (two channels per multiply).
std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    const std::uint32_t rb = (((a & 0x00FF00FF) * (kWeightOne - w) + (b & 0x00FF00FF) * w) >> 7) & 0x00FF00FF;
    const std::uint32_t ag = ((((a >> 8) & 0x00FF00FF) * (kWeightOne - w) + ((b >> 8) & 0x00FF00FF) * w) >> 7) & 0x00FF00FF;
    return rb | ag << 8;
}

// Texel coordinates in fixed point: 16 bits of fraction, of which the top 7 weigh a sample.
constexpr int kFraction = 16;
constexpr std::int64_t kOne = std::int64_t{1} << kFraction;

/// The source smoothly sampled at texel coordinates (s, t) in fixed point, texel centres at
/// whole numbers.
std::uint32_t sample(const PictureSource& src, std::int64_t s, std::int64_t t) {
    if (s <= -kOne || t <= -kOne || s >= src.width * kOne || t >= src.height * kOne) return 0;
    const auto x = static_cast<int>(s >> kFraction), y = static_cast<int>(t >> kFraction);  // floors
    const auto wx = static_cast<std::uint32_t>(s >> (kFraction - 7)) & (kWeightOne - 1);
    const auto wy = static_cast<std::uint32_t>(t >> (kFraction - 7)) & (kWeightOne - 1);
    std::uint32_t a, b, c, d;
    if (x >= 0 && y >= 0 && x + 1 < src.width && y + 1 < src.height) {
        const std::uint32_t* p = &src.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(src.width) +
                                             static_cast<std::size_t>(x)];
        a = p[0], b = p[1], c = p[src.width], d = p[src.width + 1];
    } else {
        a = texel(src, x, y), b = texel(src, x + 1, y), c = texel(src, x, y + 1), d = texel(src, x + 1, y + 1);
    }
    if ((a | b | c | d) == 0) return 0;  // between a ring's dashes
    return mix(mix(a, b, wx), mix(c, d, wx), wy);
}

std::int64_t fixedPoint(double v) { return std::llround(v * static_cast<double>(kOne)); }

std::uint32_t tinted(std::uint32_t argb, const SDL_Color& c) {
    auto times = [](std::uint32_t v, std::uint32_t by) { return (v * by + 127) / 255; };
    return times(argb >> 24, c.a) << 24 | times((argb >> 16) & 0xFF, c.r) << 16 | times((argb >> 8) & 0xFF, c.g) << 8 |
           times(argb & 0xFF, c.b);
}

/// The band's radii on the target: a texel distance shrinks or grows by the picture's scale on
/// either axis, and a target pixel's centre is up to half a diagonal from any point it shows.
struct TargetBand {
    double inner, outer;
};

TargetBand targetBand(const PictureSource& source, const Turn& turn) {
    const double sx = source.width / static_cast<double>(turn.w), sy = source.height / static_cast<double>(turn.h);
    return {std::max(0.0, source.innerRadius / std::max(sx, sy) - 1.0), source.outerRadius / std::min(sx, sy) + 1.0};
}

}  // namespace

PictureSource pictureSource(const std::uint32_t* pixels, int width, int height, int pitch) {
    PictureSource source;
    source.width = width, source.height = height;
    source.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    double inner = INFINITY, outer = -INFINITY;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch) + static_cast<std::size_t>(x)];
            source.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = p;
            if (alphaOf(p) == 0) continue;
            const double r = std::hypot(x + 0.5 - width / 2.0, y + 0.5 - height / 2.0);
            inner = std::min(inner, r), outer = std::max(outer, r);
        }
    if (outer >= 0) {
        source.innerRadius = static_cast<float>(std::max(0.0, inner - kSampleReach));
        source.outerRadius = static_cast<float>(outer + kSampleReach);
    }
    return source;
}

SDL_Rect turnedBounds(const PictureSource& source, const Turn& turn, const SDL_Rect& clip) {
    if (source.outerRadius <= 0 || !(turn.w > 0 && turn.h > 0)) return {0, 0, 0, 0};
    const double radians = turn.degrees * kRadians;
    const double cs = std::abs(std::cos(radians)), sn = std::abs(std::sin(radians));
    const double outer = targetBand(source, turn).outer;
    const double halfW = std::min(outer, cs * turn.w / 2 + sn * turn.h / 2 + 1);
    const double halfH = std::min(outer, sn * turn.w / 2 + cs * turn.h / 2 + 1);
    // Cut to just beyond the clip before it is made whole pixels: a picture may lie far off.
    auto within = [](double v, int from, int size) {
        return static_cast<int>(std::clamp(v, from - 1.0, from + size + 1.0));
    };
    const int x0 = within(std::floor(turn.cx - halfW), clip.x, clip.w), x1 = within(std::ceil(turn.cx + halfW), clip.x, clip.w);
    const int y0 = within(std::floor(turn.cy - halfH), clip.y, clip.h), y1 = within(std::ceil(turn.cy + halfH), clip.y, clip.h);
    const SDL_Rect whole{x0, y0, x1 - x0, y1 - y0};
    SDL_Rect cut{0, 0, 0, 0};
    if (!SDL_IntersectRect(&whole, &clip, &cut)) return {0, 0, 0, 0};
    return cut;
}

void turnInto(const PictureSource& source, const Turn& turn, const SDL_Rect& box, std::uint32_t* out, int pitch) {
    const double radians = turn.degrees * kRadians;
    const double cs = std::cos(radians), sn = std::sin(radians);
    const double sx = source.width / static_cast<double>(turn.w), sy = source.height / static_cast<double>(turn.h);
    const auto [inner, outer] = targetBand(source, turn);
    const bool plainColour = turn.tint.r == 255 && turn.tint.g == 255 && turn.tint.b == 255 && turn.tint.a == 255;
    // The texel under a target point: its offset from the centre turned back, then scaled.
    // Pixels from x0 up to x1 (target coordinates, not yet cut to the box): the texel under each
    // one's centre is its offset from the picture's centre turned back, then scaled. Each pixel's
    // is worked out from its own place alone, so a part drawn matches the whole to the bit.
    const double ds = cs * sx, dt = -sn * sy;
    const std::int64_t stepS = fixedPoint(ds), stepT = fixedPoint(dt);
    auto span = [&](std::uint32_t* row, double x0, double x1, double dy) {
        const int from = static_cast<int>(std::clamp(std::floor(x0), double(box.x), double(box.x + box.w)));
        const int to = static_cast<int>(std::clamp(std::ceil(x1), double(box.x), double(box.x + box.w)));
        // At the row's pixel 0, then a step per pixel: a function of the pixel's place alone.
        const double dx = 0.5 - turn.cx;
        const std::int64_t s0 = fixedPoint(dy * sn * sx + source.width / 2.0 - 0.5 + dx * ds);
        const std::int64_t t0 = fixedPoint(dy * cs * sy + source.height / 2.0 - 0.5 + dx * dt);
        for (int x = from; x < to; ++x) {
            const std::uint32_t p = sample(source, s0 + x * stepS, t0 + x * stepT);
            row[x - box.x] = plainColour || p == 0 ? p : tinted(p, turn.tint);
        }
    };
    for (int y = box.y; y < box.y + box.h; ++y) {
        std::uint32_t* row = out + static_cast<std::ptrdiff_t>(y - box.y) * pitch;
        std::memset(row, 0, static_cast<std::size_t>(box.w) * sizeof *row);
        const double dy = y + 0.5 - turn.cy;
        if (std::abs(dy) >= outer) continue;
        const double rim = std::sqrt(outer * outer - dy * dy);
        // A pixel is sampled when its centre lies within the band (the radii hold its reach).
        const double left = turn.cx - rim - 0.5, right = turn.cx + rim - 0.5;
        if (std::abs(dy) >= inner) {
            span(row, left, right + 1, dy);
            continue;
        }
        const double hole = std::sqrt(inner * inner - dy * dy);
        span(row, left, turn.cx - hole - 0.5 + 1, dy);
        span(row, turn.cx + hole - 0.5, right + 1, dy);
    }
}

TurnedPictures::TurnedPictures(SDL_Renderer* renderer) : renderer_(renderer) {}

bool TurnedPictures::draw(const SpriteKey& key, SDL_Texture* texture, const Turn& turn) {
    const PictureSource* src = source(key, texture);
    if (!src) return false;
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer_, &clip);
    if (SDL_RectEmpty(&clip)) {
        clip.x = clip.y = 0;
        if (SDL_GetRendererOutputSize(renderer_, &clip.w, &clip.h) != 0) return false;
    }
    const SDL_Rect box = turnedBounds(*src, turn, clip);
    if (SDL_RectEmpty(&box)) return true;  // nothing of it reaches the target
    SDL_Texture* out = scratch(box.w, box.h);
    if (!out) return false;
    const SDL_Rect part{0, 0, box.w, box.h};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(out, &part, &pixels, &pitch) != 0) return false;
    turnInto(*src, turn, box, static_cast<std::uint32_t*>(pixels), pitch / 4);
    SDL_UnlockTexture(out);
    return SDL_RenderCopy(renderer_, out, &part, &box) == 0;
}

const PictureSource* TurnedPictures::source(const SpriteKey& key, SDL_Texture* texture) {
    const auto kept = std::find_if(sources_.begin(), sources_.end(), [&key](const Kept& k) { return k.key == key; });
    if (kept != sources_.end()) {
        kept->lastUse = now_;
        sources_.splice(sources_.begin(), sources_, kept);
        return &sources_.front().source;
    }
    // The texture's pixels, read back through a picture of its size (copied without blending).
    int width = 0, height = 0;
    SDL_BlendMode blend{};
    if (SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0 || SDL_GetTextureBlendMode(texture, &blend) != 0)
        return nullptr;
    TexturePtr copy(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!copy) return nullptr;
    SDL_Texture* const target = SDL_GetRenderTarget(renderer_);
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer_, &clip);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    bool read = SDL_SetRenderTarget(renderer_, copy.get()) == 0;
    if (read) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        read = SDL_RenderCopy(renderer_, texture, nullptr, nullptr) == 0 &&
               SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) == 0;
        SDL_SetTextureBlendMode(texture, blend);
    }
    SDL_SetRenderTarget(renderer_, target);
    SDL_RenderSetClipRect(renderer_, SDL_RectEmpty(&clip) ? nullptr : &clip);
    if (!read) return nullptr;
    sources_.push_front(Kept{key, pictureSource(pixels.data(), width, height, width), now_});
    keptBytes_ += pixels.size() * sizeof(std::uint32_t);
    while (sources_.size() > 1 && keptBytes_ > kKeptBytes) {
        keptBytes_ -= sources_.back().source.pixels.size() * sizeof(std::uint32_t);
        sources_.pop_back();
    }
    return &sources_.front().source;
}

std::size_t TurnedPictures::forgetUnusedSince(double before) {
    std::size_t dropped = 0;
    while (!sources_.empty() && sources_.back().lastUse < before) {
        keptBytes_ -= sources_.back().source.pixels.size() * sizeof(std::uint32_t);
        sources_.pop_back();
        ++dropped;
    }
    return dropped;
}

SDL_Texture* TurnedPictures::scratch(int width, int height) {
    if (scratch_ && width <= scratchW_ && height <= scratchH_) return scratch_.get();
    const int w = std::max(width, scratchW_), h = std::max(height, scratchH_);
    scratch_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h));
    scratchW_ = scratch_ ? w : 0, scratchH_ = scratch_ ? h : 0;
    if (scratch_) SDL_SetTextureBlendMode(scratch_.get(), SDL_BLENDMODE_BLEND);
    return scratch_.get();
}

}  // namespace platform::sdl
