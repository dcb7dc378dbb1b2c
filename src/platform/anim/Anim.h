#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Json.h"
#include "platform/core/Math.h"

namespace platform {

enum class AnimProperty { LocalPosition, LocalScale, Rotation, Alpha, Color, Sprite, SpriteShown, Active };
enum class Ease { Linear, In, Out, InOut };

/// One keyframe: its time and value (vectors and colours as four floats, floats as the first).
struct AnimKey {
    float time = 0;
    float v[4] = {0, 0, 0, 0};
    const Sprite* sprite = nullptr;
    bool flag = false;
};

struct AnimTrack {
    std::vector<std::string> path;  // names below the animator's node; empty: the node itself
    AnimProperty property = AnimProperty::LocalScale;
    Ease ease = Ease::Linear;
    std::vector<AnimKey> keys;  // sorted by time
};

struct AnimEvent {
    float time = 0;
    std::string method;
    json arg;  // null: none
};

/// A clip of keyframed node properties and method events.
struct AnimClip {
    std::string name;
    float length = 0;
    std::vector<AnimTrack> tracks;
    std::vector<AnimEvent> events;  // sorted by time
};

struct AnimState {
    std::string name;
    const AnimClip* clip = nullptr;
    bool loop = false;
    std::string next;  // state entered when a non-looping clip ends; empty: stay
};

/// States with clips, and triggers that jump to a state.
struct AnimController {
    std::string name;
    std::string entry;
    std::map<std::string, AnimState, std::less<>> states;
    std::map<std::string, std::string, std::less<>> triggers;
};

/// Parses a clip or controller file; throws DataError naming the file and the field.
AnimClip parseClip(const std::string& name, const json& j, Assets& assets);
AnimController parseController(const std::string& name, const json& j, Assets& assets);

/// Value of a track at a time (stepped properties take the last key passed).
AnimKey sampleTrack(const AnimTrack& track, float time);

}  // namespace platform
