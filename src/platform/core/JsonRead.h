#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/DataError.h"
#include "platform/core/Json.h"

/// Reading the members of a JSON object in a data file. Each throws DataError naming the member;
/// the caller adds the file and the place.
namespace platform::jsonread {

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
        if (!v.is_number()) wanted = "a number";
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
