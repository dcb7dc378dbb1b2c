#pragma once

#include <cmath>

namespace platform {

struct Vec2 {
    float x = 0, y = 0;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
};

/// Linear blend between a and b; t is not clamped.
inline Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

/// A 2D affine transform (rotation about z, scale, translation) with z carried alongside.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1;  // x' = a*x + c*y + tx ; y' = b*x + d*y + ty
    float tx = 0, ty = 0, tz = 0;

    static Affine trs(Vec3 t, float rotationDegrees, Vec3 s) {
        if (rotationDegrees == 0) return {s.x, 0, 0, s.y, t.x, t.y, t.z};  // the common case, no trigonometry
        const float rad = rotationDegrees * 3.14159265358979f / 180.0f;
        const float cs = std::cos(rad), sn = std::sin(rad);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y, t.z};
    }
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty, tz + o.tz};
    }
    Vec3 apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
    /// 0 when the transform squashes the plane to a line or a point (a scale of 0).
    float determinant() const { return a * d - b * c; }
    /// The inverse; all zero when there is none (check determinant() first).
    Affine inverse() const {
        const float det = a * d - b * c;
        const float inv = det != 0 ? 1.0f / det : 0.0f;
        Affine r{d * inv, -b * inv, -c * inv, a * inv, 0, 0, -tz};
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
    float rotationDegrees() const { return std::atan2(b, a) * 180.0f / 3.14159265358979f; }
    float scaleX() const { return std::sqrt(a * a + b * b); }
    float scaleY() const { return std::sqrt(c * c + d * d); }
};

}  // namespace platform
