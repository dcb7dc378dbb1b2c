/*
 * Converts JSON into numbers, vectors and colours, throwing a DataError that quotes the offending
 * value when it does not fit. Vector elements and array colours pass through number, which names
 * the element, to finiteFloat, where the range is checked. Each target is assigned only after its
 * whole value has converted, so a refused one leaves the field as it was.
 */
#include "platform/core/FieldCodec.h"

#include "platform/core/JsonRead.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace platform {
namespace {

float finiteFloat(const json& j, const std::string& expected) {
    // The range check has to precede the cast: narrowing a double beyond float's range is
    // undefined behaviour.
    if (jsonread::fitsFloat(j)) return static_cast<float>(j.get<double>());
    throw DataError("expected " + expected + " (finite, within +-3.40282e+38), got " + j.dump());
}

float number(const json& j, const char* what) { return finiteFloat(j, std::string("a number for ") + what); }

}  // namespace

void FieldCodec<int>::fromJson(int& v, const json& j, Resolver&) {
    if (!jsonread::fitsWhole<int>(j))
        throw DataError("expected a whole number from " + std::to_string(INT_MIN) + " to " +
                        std::to_string(INT_MAX) + ", got " + j.dump());
    v = j.get<int>();
}

void FieldCodec<float>::fromJson(float& v, const json& j, Resolver&) { v = finiteFloat(j, "a number"); }
void FieldCodec<double>::fromJson(double& v, const json& j, Resolver&) {
    // The type test comes first so that a string or null gets this DataError instead of the JSON
    // library's own type exception.
    if (!j.is_number() || !std::isfinite(j.get<double>())) throw DataError("expected a finite number, got " + j.dump());
    v = j.get<double>();
}

void FieldCodec<Vec3>::fromJson(Vec3& v, const json& j, Resolver&) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) throw DataError("expected [x, y] or [x, y, z], got " + j.dump());
    v = {number(j[0], "x"), number(j[1], "y"), j.size() == 3 ? number(j[2], "z") : 0.0f};
}

void FieldCodec<Vec2>::fromJson(Vec2& v, const json& j, Resolver&) {
    if (!j.is_array() || j.size() != 2) throw DataError("expected [x, y], got " + j.dump());
    v = {number(j[0], "x"), number(j[1], "y")};
}

void FieldCodec<Color>::fromJson(Color& c, const json& j, Resolver&) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Array components are not clamped to 0..1; three of them give alpha 1.
        c = {number(j[0], "r"), number(j[1], "g"), number(j[2], "b"), j.size() == 4 ? number(j[3], "a") : 1.0f};
        return;
    }
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s.size() == 7 || s.size() == 9) {
            if (s[0] == '#') {
                unsigned value = 0;
                auto [end, ec] = std::from_chars(s.data() + 1, s.data() + s.size(), value, 16);
                // from_chars stops quietly at the first non-hex character, so "#12345G" yields a
                // value but leaves end short and falls through to the throw.
                if (ec == std::errc() && end == s.data() + s.size()) {
                    // Six digits gain an opaque alpha byte: "#FF8000" becomes 0xFF8000FF, read
                    // below as 1, 128/255, 0, 1.
                    if (s.size() == 7) value = (value << 8) | 0xFF;
                    c = {static_cast<float>((value >> 24) & 0xFF) / 255.0f, static_cast<float>((value >> 16) & 0xFF) / 255.0f,
                         static_cast<float>((value >> 8) & 0xFF) / 255.0f, static_cast<float>(value & 0xFF) / 255.0f};
                    return;
                }
            }
        }
    }
    throw DataError("expected [r, g, b, a] or \"#RRGGBB\", got " + j.dump());
}

}  // namespace platform
