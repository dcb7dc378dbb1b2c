#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

struct AnimController;
struct AnimClip;

/// A picture: an SVG or PNG file, sized in sprite pixels (100 per world unit).
struct Sprite {
    std::string name;
    std::filesystem::path file;
    float width = 0, height = 0;  // sprite pixels
    bool isSvg = false;
    /// An SVG with nothing sharp in it (smooth gradients only) says so in its root tag
    /// (`data-raster-scale`): it is rasterised at this share of the size it is shown at and
    /// stretched, which looks the same and costs the rasteriser that share squared.
    float rasterScale = 1;
};

/// A sound file.
struct AudioClip {
    std::string name;
    std::filesystem::path file;
};

/// Finds and caches assets by name. Entries live for the process, so pointers to them are stable.
class Assets {
public:
    /// Folders searched in order (the source assets, then build-time assets such as fonts).
    explicit Assets(std::vector<std::filesystem::path> roots);
    ~Assets();

    /// Throws DataError naming the sprite when no such file exists or it cannot be measured.
    const Sprite* sprite(const std::string& name);
    const AudioClip* clip(const std::string& name);
    const AnimController* controller(const std::string& name);
    const AnimClip* animClip(const std::string& name);
    /// Full path of what the asset roots hold under `relative` (the first root that has it), or empty
    /// when none has it. Reading it refuses anything but a regular file, naming it.
    std::filesystem::path find(const std::filesystem::path& relative) const;
    const std::vector<std::filesystem::path>& roots() const { return roots_; }

private:
    std::vector<std::filesystem::path> roots_;
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites_;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
    std::map<std::string, std::unique_ptr<AnimController>, std::less<>> controllers_;
    std::map<std::string, std::unique_ptr<AnimClip>, std::less<>> animClips_;
};

using SpriteRef = const Sprite*;
using AudioClipRef = const AudioClip*;
using ControllerRef = const AnimController*;

}  // namespace platform
