/*
 * Turns JSON descriptions of animation clips and state controllers into checked structures, and
 * works out a track's value at a given time. parseClip goes down through tracks to keys and reads
 * each key's value according to the track's property; parseController builds its states first and
 * then checks the names that link them. Bad input ends in a DataError, to which the outer levels
 * add the track or state it came from. sampleTrack relies on what parsing ensures: at least one
 * key, sorted by time.
 */
#include "platform/anim/Anim.h"

#include <algorithm>

#include "platform/core/DataError.h"
#include "platform/core/JsonRead.h"
#include "platform/core/Registry.h"

namespace platform {
namespace {

using jsonread::listAt;
using jsonread::objectAt;
using jsonread::optional;

const std::pair<const char*, AnimProperty> kProperties[] = {
    {"localPosition", AnimProperty::LocalPosition}, {"localScale", AnimProperty::LocalScale},
    {"rotation", AnimProperty::Rotation},           {"alpha", AnimProperty::Alpha},
    {"color", AnimProperty::Color},                 {"sprite", AnimProperty::Sprite},
    {"spriteShown", AnimProperty::SpriteShown},     {"active", AnimProperty::Active},
};
const std::pair<const char*, Ease> kEases[] = {
    {"linear", Ease::Linear}, {"in", Ease::In}, {"out", Ease::Out}, {"inOut", Ease::InOut}};

// Compares the whole word, case included, so "InOut" does not match "inOut". A track without a
// property arrives here with an empty word and is refused, while one without an ease has already
// become "linear".
template <class E, std::size_t N>
E lookup(const std::pair<const char*, E> (&table)[N], const std::string& word, const char* what) {
    for (const auto& [name, value] : table)
        if (word == name) return value;
    throw DataError(std::string("unknown ") + what + " '" + word + "'");
}

// Adds the place to the reader's error: toFloat is given the value alone and cannot tell which key
// it came from.
float num(const json& j, const std::string& where) {
    try {
        return jsonread::toFloat(j);
    } catch (const DataError& e) {
        throw DataError(where + ": " + e.what());
    }
}

// Empty pieces are dropped, so "/body//arm/" gives "body" and "arm". A path of slashes alone gives
// no parts, which means the animator's own node.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start < path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        if (slash > start) parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

/// Keys hold values only: sprites, never nodes.
struct AssetsOnly : Resolver {
    // Borrowed: parseKey makes one of these on its stack for a single value, so it does not
    // outlive the call.
    Assets& a;
    explicit AssetsOnly(Assets& as) : a(as) {}
    Node* node(const std::string& p) override { throw DataError("a clip key cannot name a node: " + p); }
    Assets& assets() override { return a; }
};

// The property decides which part of the key is filled: v for numbers, sprite or flag for the
// stepped ones. The rest keeps its defaults, so a rotation of 90 is stored as {90, 0, 0, 0}.
AnimKey parseKey(const json& k, AnimProperty prop, Assets& assets, const std::string& where) {
    if (!k.is_array() || k.size() != 2) throw DataError(where + ": a key is [time, value]");
    AnimKey key;
    key.time = num(k[0], where + " time");
    const json& v = k[1];
    switch (prop) {
        case AnimProperty::LocalPosition:
        case AnimProperty::LocalScale: {
            Vec3 vec;
            AssetsOnly r(assets);
            FieldCodec<Vec3>::fromJson(vec, v, r);
            key.v[0] = vec.x, key.v[1] = vec.y, key.v[2] = vec.z;
            break;
        }
        case AnimProperty::Rotation:
        case AnimProperty::Alpha: key.v[0] = num(v, where); break;
        case AnimProperty::Color: {
            Color c;
            AssetsOnly r(assets);
            FieldCodec<Color>::fromJson(c, v, r);
            key.v[0] = c.r, key.v[1] = c.g, key.v[2] = c.b, key.v[3] = c.a;
            break;
        }
        case AnimProperty::Sprite:
            if (!v.is_null() && !v.is_string()) throw DataError(where + ": expected a sprite name");
            key.sprite = v.is_null() ? nullptr : assets.sprite(v.get<std::string>());
            break;
        case AnimProperty::SpriteShown:
        case AnimProperty::Active:
            if (!v.is_boolean()) throw DataError(where + ": expected true or false");
            key.flag = v.get<bool>();
            break;
    }
    return key;
}

// Maps 0 to 0 and 1 to 1 for each ease, so a segment still starts and ends on its keys. At t =
// 0.25, In gives 0.0625, Out 0.4375 and InOut 0.125. The two halves of InOut meet at 0.5.
float eased(Ease e, float t) {
    switch (e) {
        case Ease::Linear: return t;
        case Ease::In: return t * t;
        case Ease::Out: return 1 - (1 - t) * (1 - t);
        case Ease::InOut: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    }
    return t;
}

AnimTrack parseTrack(const json& t, Assets& assets, const std::string& where) {
    if (!t.is_object()) throw DataError("a track is a JSON object, got " + t.dump());
    AnimTrack track;
    track.path = splitPath(optional(t, "path", std::string()));
    track.property = lookup(kProperties, optional(t, "property", std::string()), "property");
    track.ease = lookup(kEases, optional(t, "ease", std::string("linear")), "ease");
    for (const json& k : listAt(t, "keys")) track.keys.push_back(parseKey(k, track.property, assets, where));
    if (track.keys.empty()) throw DataError("no keys");
    // Stable, so keys that share a time keep their order in the data. Two keys at one time make a
    // jump: the segment before runs to the first of them, the segment after starts from the last.
    std::stable_sort(track.keys.begin(), track.keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    return track;
}

AnimState parseState(const std::string& name, const json& s, Assets& assets) {
    if (!s.is_object()) throw DataError("a state is a JSON object, got " + s.dump());
    AnimState st;
    st.name = name;
    // The contains test has to come first, because [] on a const json must not be given a missing
    // key. A missing or null clip leaves st.clip null.
    if (s.contains("clip") && !s["clip"].is_null() && !s["clip"].is_string())
        throw DataError("\"clip\" is a clip name or null, got " + s["clip"].dump());
    if (s.contains("clip") && s["clip"].is_string()) st.clip = assets.animClip(s["clip"].get<std::string>());
    st.loop = optional(s, "loop", false);
    st.next = optional(s, "next", std::string());
    return st;
}

// These properties live in the key's sprite or flag, not in v, so there is nothing to blend
// between two keys.
bool isStepped(AnimProperty p) {
    return p == AnimProperty::Sprite || p == AnimProperty::SpriteShown || p == AnimProperty::Active;
}

}  // namespace

AnimClip parseClip(const std::string& name, const json& j, Assets& assets) {
    AnimClip clip;
    clip.name = name;
    if (!j.is_object()) throw DataError("a clip is a JSON object");
    clip.length = optional(j, "length", 0.0f);
    if (clip.length < 0) throw DataError("\"length\" is 0 or more, got " + std::to_string(clip.length));
    for (const json& t : listAt(j, "tracks")) {
        // Taken before the push, so the size is the index of the track being read, counted from 0.
        const std::string where = "track " + std::to_string(clip.tracks.size());
        try {
            clip.tracks.push_back(parseTrack(t, assets, where));
        } catch (const DataError& e) {
            throw DataError(where + ": " + e.what());
        }
    }
    for (const json& e : listAt(j, "events")) {
        if (!e.is_object()) throw DataError("an event is a JSON object, got " + e.dump());
        AnimEvent ev;
        ev.time = optional(e, "time", 0.0f);
        ev.method = optional(e, "method", std::string());
        if (ev.method.empty()) throw DataError("event without a method");
        // Both ends are allowed. A clip without a length gets 0 and so accepts events at time 0
        // only.
        if (ev.time < 0 || ev.time > clip.length)
            throw DataError("event " + ev.method + " at " + std::to_string(ev.time) + " s lies outside the clip");
        ev.arg = e.value("arg", json());
        clip.events.push_back(std::move(ev));
    }
    // Events at the same time stay in the order the data lists them.
    std::stable_sort(clip.events.begin(), clip.events.end(), [](auto& a, auto& b) { return a.time < b.time; });
    return clip;
}

AnimController parseController(const std::string& name, const json& j, Assets& assets) {
    AnimController c;
    c.name = name;
    if (!j.is_object() || !j.contains("states")) throw DataError("a controller needs \"states\"");
    for (const auto& [stateName, s] : objectAt(j, "states").items()) {
        try {
            c.states[stateName] = parseState(stateName, s, assets);
        } catch (const DataError& e) {
            throw DataError("state '" + stateName + "': " + e.what());
        }
    }
    // Needs its own pass after the states are read, since a state may name one that is parsed
    // later.
    for (const auto& [_, st] : c.states)
        if (!st.next.empty() && !c.states.count(st.next))
            throw DataError("state '" + st.name + "' goes to unknown state '" + st.next + "'");
    // The map is sorted by name, so the default is the first name in that order, not the first in
    // the data: "walk" followed by "idle" starts in "idle". With no states at all the check below
    // throws.
    c.entry = optional(j, "entry", c.states.empty() ? std::string() : c.states.begin()->first);
    if (!c.states.count(c.entry)) throw DataError("unknown entry state '" + c.entry + "'");
    for (const auto& [trigger, target] : objectAt(j, "triggers").items()) {
        if (!target.is_string() || !c.states.count(target.get<std::string>()))
            throw DataError("trigger '" + trigger + "' leads to no state");
        c.triggers[trigger] = target.get<std::string>();
    }
    return c;
}

// Times outside the keys are held at the first or last key, with no extrapolation. The track must
// have a key, or front() is undefined.
AnimKey sampleTrack(const AnimTrack& track, float time) {
    const auto& keys = track.keys;
    if (time <= keys.front().time || keys.size() == 1) return keys.front();
    if (time >= keys.back().time) return keys.back();
    // Stops at the first key at or after the time, so a.time < time <= b.time. The early returns
    // above guarantee that such a key exists and that it has one before it.
    std::size_t i = 1;
    while (i < keys.size() && keys[i].time < time) ++i;
    const AnimKey& a = keys[i - 1];
    const AnimKey& b = keys[i];
    // Holds the earlier key until the time reaches b exactly.
    if (isStepped(track.property)) return time >= b.time ? b : a;
    const float span = b.time - a.time;
    const float t = eased(track.ease, span > 0 ? (time - a.time) / span : 1.0f);
    // Only v is blended; the time, sprite and flag stay those of a. Rotation is blended as a plain
    // number, so halfway from 350 to 10 with a linear ease is 180.
    AnimKey out = a;
    for (int k = 0; k < 4; ++k) out.v[k] = a.v[k] + (b.v[k] - a.v[k]) * t;
    return out;
}

// A reference is written as the controller's name, not its states, and an empty one as null.
json controllerToJson(ControllerRef c) { return c ? json(c->name) : json(nullptr); }

}  // namespace platform
