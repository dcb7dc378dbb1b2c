/*
 * Loads pictures on worker threads and passes them to the thread that needs them. `want` replaces
 * the list and fills the queue, `work` moves each job from queued to drawing to finished, and
 * `takeFinished`, `claim` and `await` hand the results out. One mutex guards all of these lists,
 * and one condition variable wakes both idle workers and a thread in `await`. The decoding itself
 * runs without the lock.
 */
#include "platform/backend/sdl/PictureWorkers.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Assets.h"
#include "platform/core/DataError.h"
#include "platform/core/DataFile.h"

namespace platform::sdl {
namespace {

/// The picture's file, read through the game's one reader of data files; empty with the reason in
/// `error` when it cannot be.
std::string pictureBytes(const Sprite& sprite, std::string& error) {
    try {
        return readDataFile(sprite.file, sprite.isSvg ? kMaxDataFileBytes : kMaxPngBytes);
    } catch (const DataError& e) {
        error = e.what();
        return {};
    }
}

SDL_Surface* decode(const std::string& bytes, const Sprite& sprite, int width, int height) {
    // The stream reads straight from `bytes`, without a copy, so they must outlive it. Neither
    // loader closes it (the 0 says so for `IMG_Load_RW`), hence the one close below for both.
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!in) return nullptr;
    SDL_Surface* surface = sprite.isSvg ? IMG_LoadSizedSVG_RW(in, width, height) : IMG_Load_RW(in, 0);
    SDL_RWclose(in);
    return surface;
}

/// A soft picture (Sprite::rasterScale) is rasterised smaller and stretched to the size asked for
/// here, off the renderer's thread, so it is drawn exactly like any other: the rasteriser costs by
/// the pixel (the table the size of a tall window took a tenth of a second), the stretch far less.
SDL_Surface* rasteriseSvg(const std::string& bytes, const Sprite& sprite, int width, int height) {
    if (sprite.rasterScale >= 1) return decode(bytes, sprite, width, height);
    // At a scale of 0.25, a side of 302 gives 75.5 and so 76; a side of 1 would round to 0 and is
    // held at 1.
    auto shrunk = [&](int side) { return std::max(1, static_cast<int>(std::lround(side * sprite.rasterScale))); };
    const SurfacePtr small(decode(bytes, sprite, shrunk(width), shrunk(height)));
    if (!small) return nullptr;
    // The stretch needs both surfaces in the same 32-bit format, so the large one copies the small
    // one's.
    SurfacePtr full(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, small->format->format));
    if (!full || SDL_SoftStretchLinear(small.get(), nullptr, full.get(), nullptr) != 0) return nullptr;
    return full.release();
}

std::size_t bytesOf(const LoadedPicture& picture) {
    return picture.surface ? static_cast<std::size_t>(picture.surface->h) * static_cast<std::size_t>(picture.surface->pitch) : 0;
}

}  // namespace

// SDL keeps its error text per thread, so the reason of a failure is taken here.
LoadedPicture loadPicture(const Sprite& sprite, int width, int height) {
    LoadedPicture picture;
    const std::string bytes = pictureBytes(sprite, picture.error);
    // The error is tested, not the bytes: an empty file that was read without error goes on to the
    // decoder, which gives its own reason.
    if (!picture.error.empty()) return picture;
    picture.surface.reset(sprite.isSvg ? rasteriseSvg(bytes, sprite, width, height) : decode(bytes, sprite, 0, 0));
    if (!picture.surface) picture.error = SDL_GetError();
    return picture;
}

// Plain threads and a flag rather than std::jthread, which the browser's C++ library lacks.
PictureWorkers::~PictureWorkers() {
    {
        // Set under the lock, so that a worker about to sleep cannot miss the wake-up. Jobs still
        // queued are dropped.
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (auto& t : threads_) t.join();
}

void PictureWorkers::want(const std::vector<Job>& jobs) {
    std::set<SpriteKey> keys;
    for (const Job& job : jobs) keys.insert(job.key);
    {
        const std::lock_guard lock(mutex_);
        // A picture now being drawn cannot be called back: `work` looks in this set when it is
        // done and discards what is no longer wanted.
        wanted_ = keys;
        std::erase_if(queue_, [&keys](const Job& j) { return !keys.count(j.key); });
        std::erase_if(finished_, [&keys](const Finished& f) { return !keys.count(f.key); });
        for (const Job& job : jobs) {
            // Checked against the queue as it grows, so a key listed twice in `jobs` is queued
            // once.
            const bool known = isDrawing(job.key) ||
                               std::any_of(queue_.begin(), queue_.end(), [&job](const Job& j) { return j.key == job.key; }) ||
                               std::any_of(finished_.begin(), finished_.end(), [&job](const Finished& f) { return f.key == job.key; });
            if (!known) queue_.push_back(job);
        }
        // With a limit of 2, five queued jobs start two threads and a single one starts one.
        // Threads stay until the destructor.
        while (threads_.size() < std::min(threadCount_, queue_.size()))
            threads_.emplace_back([this] { work(); });
    }
    changed_.notify_all();
}

bool PictureWorkers::busy() {
    const std::lock_guard lock(mutex_);
    return !queue_.empty() || !drawing_.empty() || !finished_.empty();
}

std::vector<PictureWorkers::Finished> PictureWorkers::takeFinished(std::size_t bytes) {
    const std::lock_guard lock(mutex_);
    std::vector<Finished> out;
    std::size_t taken = 0, count = 0;
    for (; count < finished_.size(); ++count) {
        const std::size_t size = bytesOf(finished_[count].picture);
        // With a limit of 10 and sizes 6, 3 and 4, the first two go (9) and the third waits (13).
        // A failed picture counts as 0.
        if (count > 0 && taken + size > bytes) break;
        taken += size;
    }
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) out.push_back(std::move(finished_[i]));
    finished_.erase(finished_.begin(), finished_.begin() + static_cast<std::ptrdiff_t>(count));
    return out;
}

PictureWorkers::Claim PictureWorkers::claim(const SpriteKey& key, LoadedPicture& picture) {
    const std::lock_guard lock(mutex_);
    if (auto it = std::find_if(finished_.begin(), finished_.end(), [&key](const Finished& f) { return f.key == key; });
        it != finished_.end()) {
        picture = std::move(it->picture);
        finished_.erase(it);
        wanted_.erase(key);
        return Claim::Finished;
    }
    // The key stays in `wanted_` here, or the worker would throw away the picture that `await` is
    // to collect.
    if (isDrawing(key)) return Claim::Drawing;
    std::erase_if(queue_, [&key](const Job& j) { return j.key == key; });
    wanted_.erase(key);
    return Claim::NotHere;
}

LoadedPicture PictureWorkers::await(const SpriteKey& key) {
    std::unique_lock lock(mutex_);
    // The worker leaves `drawing_` and adds to `finished_` under one hold of the lock, so a wanted
    // picture is already there when this wakes. If it was dropped meanwhile, the result has
    // neither surface nor error.
    changed_.wait(lock, [this, &key] { return !isDrawing(key); });
    LoadedPicture picture;
    if (auto it = std::find_if(finished_.begin(), finished_.end(), [&key](const Finished& f) { return f.key == key; });
        it != finished_.end()) {
        picture = std::move(it->picture);
        finished_.erase(it);
    }
    wanted_.erase(key);
    return picture;
}

void PictureWorkers::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        // Copied, because the queue may change while the lock is released. The sprite is only
        // pointed to and must live until the drawing ends.
        const Job job = queue_.front();
        queue_.pop_front();
        drawing_.push_back(job.key);
        lock.unlock();
        LoadedPicture picture = loadPicture(*job.sprite, job.width, job.height);
        lock.lock();
        std::erase(drawing_, job.key);
        if (wanted_.count(job.key)) finished_.push_back(Finished{job.key, job.sprite, std::move(picture)});
        changed_.notify_all();
    }
}

// The caller holds `mutex_`.
bool PictureWorkers::isDrawing(const SpriteKey& key) const {
    return std::find(drawing_.begin(), drawing_.end(), key) != drawing_.end();
}

}  // namespace platform::sdl
