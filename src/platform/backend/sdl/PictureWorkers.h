#pragma once

#include <cstddef>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/backend/sdl/SdlHandles.h"

namespace platform {
struct Sprite;
}

namespace platform::sdl {

/// A sprite at a pixel size: the key of its picture in the renderer's cache.
using SpriteKey = std::tuple<const Sprite*, int, int>;

/// A picture read or rasterised off the renderer's thread, or why it could not be.
struct LoadedPicture {
    SurfacePtr surface;
    std::string error;
};

/// The picture's pixels at that size (a PNG at its own); safe on any thread.
LoadedPicture loadPicture(const Sprite& sprite, int width, int height);

/// Reads and rasterises the pictures of a screen that is about to come on threads of their own,
/// off the frame, while its fade covers the wait. Only the pictures still wanted are kept: a new
/// list drops the others, queued or finished (a window resized during the fade asks for other
/// sizes), so what waits here is never more than one screen's pictures.
class PictureWorkers {
public:
    struct Job {
        SpriteKey key;
        const Sprite* sprite;
        int width, height;
    };
    struct Finished {
        SpriteKey key;
        const Sprite* sprite;
        LoadedPicture picture;
    };

    /// At most `threads` workers, started with the first job.
    explicit PictureWorkers(std::size_t threads) : threadCount_(threads) {}
    /// Stops the workers; a picture one of them is drawing is finished first.
    ~PictureWorkers();
    PictureWorkers(const PictureWorkers&) = delete;
    PictureWorkers& operator=(const PictureWorkers&) = delete;

    /// The pictures wanted now, in place of those wanted before.
    void want(const std::vector<Job>& jobs);
    /// Pictures finished since, oldest first: at least one when any is, then more while their
    /// pixels come to at most `bytes`.
    std::vector<Finished> takeFinished(std::size_t bytes);
    /// Whether pictures are still queued, being drawn or waiting to be taken.
    bool busy();

    enum class Claim { Finished, Drawing, NotHere };
    /// For a frame that needs the picture now: takes it when finished, says so while a worker is
    /// drawing it (`await` it), and otherwise takes it off the queue (NotHere: the frame draws it).
    Claim claim(const SpriteKey& key, LoadedPicture& picture);
    /// The picture a worker was drawing when it was claimed, once it is finished.
    LoadedPicture await(const SpriteKey& key);

private:
    void work();
    bool isDrawing(const SpriteKey& key) const;

    std::size_t threadCount_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::set<SpriteKey> wanted_;
    std::deque<Job> queue_;
    std::vector<SpriteKey> drawing_;
    std::vector<Finished> finished_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace platform::sdl
