#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/core/Roles.h"

namespace platform {

enum class ColliderShape { Box, Circle };

template <>
struct EnumTraits<ColliderShape> {
    static constexpr std::pair<const char*, ColliderShape> members[] = {{"box", ColliderShape::Box},
                                                                        {"circle", ColliderShape::Circle}};
};

/// A tap area: a box or a circle in the node's space (scaled and rotated with it).
class Collider2D : public Component, public TapArea {
public:
    ColliderShape shape = ColliderShape::Box;
    Vec2 size{1, 1};
    float radius = 0.5f;
    Vec2 offset{0, 0};

    static void describe(Describer<Collider2D>& d);
    /// Whether a world point lies inside.
    bool contains(Vec2 world) const override;
    /// World position of the collider's centre.
    Vec3 worldCentre() const;
};

}  // namespace platform
