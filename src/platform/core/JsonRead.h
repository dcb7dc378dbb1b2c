#pragma once

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/DataError.h"
#include "platform/core/Json.h"

/// Reading the members of a JSON object in a data file. Each throws DataError naming the member;
/// the caller adds the file and the place.
namespace platform::jsonread {

/// Whether a JSON value is a number a float holds. JSON allows `1e99`, which no float holds: such a
/// number is refused rather than cast, which would be undefined.
inline bool fitsFloat(const json& v) {
    return v.is_number() && std::fabs(v.get<double>()) <= std::numeric_limits<float>::max();
}
/// A JSON number as a float, refused when no float holds it.
inline float toFloat(const json& v) {
    if (!v.is_number()) throw DataError("expected a number, got " + v.dump());
    if (!fitsFloat(v)) throw DataError("number out of range: " + v.dump());
    return static_cast<float>(v.get<double>());
}

/// A JSON whole number as T, refused when T cannot hold it.
/// Whether a JSON value is a whole number that T holds (2^64-1 is read unsigned, never as -1).
template <class T>
bool fitsWhole(const json& v) {
    using Limits = std::numeric_limits<T>;
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(Limits::max());
    return v.is_number_integer() && v.get<std::int64_t>() >= static_cast<std::int64_t>(Limits::min()) &&
           v.get<std::int64_t>() <= static_cast<std::int64_t>(Limits::max());
}
template <class T>
T toWhole(const json& v) {
    if (!v.is_number_integer()) throw DataError("expected a whole number, got " + v.dump());
    if (!fitsWhole<T>(v)) throw DataError("number out of range: " + v.dump());
    return static_cast<T>(v.get<std::int64_t>());
}

/// The value under `key`, or `fallback` when the key is missing.
template <class T>
T optional(const json& j, const char* key, T fallback) {
    if (!j.contains(key)) return fallback;
    const json& v = j[key];
    const char* wanted = nullptr;
    if constexpr (std::is_same_v<T, bool>) {
        if (!v.is_boolean()) wanted = "true or false";
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!v.is_string()) wanted = "a string";
    } else {
        static_assert(std::is_arithmetic_v<T>, "optional reads bool, string or a number");
        try {
            if constexpr (std::is_floating_point_v<T>) return static_cast<T>(toFloat(v));
            else return toWhole<T>(v);
        } catch (const DataError& e) {
            throw DataError(std::string("\"") + key + "\": " + e.what());
        }
    }
    if (wanted) throw DataError(std::string("\"") + key + "\" is " + wanted + ", got " + v.dump());
    return v.get<T>();
}

/// The list under `key`; empty when the key is missing.
inline const json& listAt(const json& j, const char* key) {
    static const json none = json::array();
    if (!j.contains(key)) return none;
    if (!j[key].is_array()) throw DataError(std::string("\"") + key + "\" is a list, got " + j[key].dump());
    return j[key];
}

/// The object under `key`; empty when the key is missing.
inline const json& objectAt(const json& j, const char* key) {
    static const json none = json::object();
    if (!j.contains(key)) return none;
    if (!j[key].is_object()) throw DataError(std::string("\"") + key + "\" is an object, got " + j[key].dump());
    return j[key];
}

/// A misspelt key would otherwise be ignored without a word.
inline void checkKeys(const json& j, std::initializer_list<std::string_view> known) {
    for (const auto& [key, _] : j.items())
        if (std::find(known.begin(), known.end(), key) == known.end()) throw DataError("unknown key '" + key + "'");
}

}  // namespace platform::jsonread
