#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <vector>

#include "platform/backend/sdl/SdlHandles.h"
#include "platform/backend/sdl/PictureWorkers.h"

namespace platform::sdl {

/// A picture's pixels kept beside its texture (ARGB8888, straight alpha, rows without padding),
/// with the band of distances from its centre that its visible texels lie in: a ring turned shows
/// nothing inside its hole nor beyond its rim, at any angle.
struct PictureSource {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    float innerRadius = 0, outerRadius = 0;  // texels, widened by the reach of a smoothed sample
};

/// The source of `width` × `height` pixels (`pitch` pixels a row), its band measured.
PictureSource pictureSource(const std::uint32_t* pixels, int width, int height, int pitch);

/// Where a picture goes turned: its centre, its size and angle on the target (degrees,
/// clockwise about the centre), and the colour its pixels are multiplied by.
struct Turn {
    float cx = 0, cy = 0, w = 0, h = 0, degrees = 0;
    SDL_Color tint{255, 255, 255, 255};
};

/// The target pixels within `clip` that the turned picture can touch: the box of its band's
/// outer circle and of its turned corners; empty when none.
SDL_Rect turnedBounds(const PictureSource& source, const Turn& turn, const SDL_Rect& clip);

/// Writes the turned picture's pixels of `box` (ARGB8888, straight alpha, tinted) into `out`,
/// `pitch` pixels a row: each pixel samples the source smoothly (between its four nearest texels)
/// where its centre falls, so the picture turns by any angle and at any fraction of a pixel, and
/// a part of the box comes out as the same pixels as the whole. Only the pixels within the band
/// are sampled; the others are cleared.
void turnInto(const PictureSource& source, const Turn& turn, const SDL_Rect& box, std::uint32_t* out, int pitch);

/// Turned pictures on the software renderer. SDL's software renderer turns a picture into a new
/// picture of its whole turned box on every copy (a smoothed rotation of every pixel, then a copy
/// that multiplies in the colour pixel by pixel); this samples only the pixels that the picture's
/// band can reach, tinted as they are written, into one reused picture that is then copied with
/// SDL's plain blend (which passes over clear pixels). The pixels of each picture turned are kept
/// (read back from its texture once), within a budget.
class TurnedPictures {
public:
    explicit TurnedPictures(SDL_Renderer* renderer);

    /// Draws `texture`, the picture cached under `key`, turned; false when it cannot (the caller
    /// then draws it the usual way).
    bool draw(const SpriteKey& key, SDL_Texture* texture, const Turn& turn);
    /// The time (seconds, any clock) that drawing a picture now marks its kept pixels with.
    void setNow(double now) { now_ = now; }
    /// Lets go of the pixels of pictures last turned before `before` (a screen's rolling dice at
    /// each size they passed through). Returns how many went.
    std::size_t forgetUnusedSince(double before);

private:
    const PictureSource* source(const SpriteKey& key, SDL_Texture* texture);
    /// A streaming picture of at least that size to write into; null when SDL cannot make one.
    SDL_Texture* scratch(int width, int height);

    SDL_Renderer* renderer_;
    struct Kept {
        SpriteKey key;
        PictureSource source;
        double lastUse;
    };
    std::list<Kept> sources_;  // most recently used first
    double now_ = 0;
    std::size_t keptBytes_ = 0;
    TexturePtr scratch_;
    int scratchW_ = 0, scratchH_ = 0;
};

}  // namespace platform::sdl
