/*
 * Tests a world point against a box or circle in the node's own space, where rotation and scale
 * need no handling of their own.
 */
#include "platform/components/Collider2D.h"

#include <cmath>

#include "platform/core/Node.h"

namespace platform {

void Collider2D::describe(Describer<Collider2D>& d) {
    d.field("shape", &Collider2D::shape);
    d.field("size", &Collider2D::size);
    d.field("radius", &Collider2D::radius);
    d.field("offset", &Collider2D::offset);
}

bool Collider2D::contains(Vec2 world) const {
    const Affine toWorld = node()->worldMatrix();
    if (toWorld.determinant() == 0) return false;  // scaled to nothing: it covers nothing
    const Vec3 local = toWorld.inverse().apply({world.x, world.y, 0});
    const float dx = local.x - offset.x, dy = local.y - offset.y;
    // Comparing squares saves a square root; the edge counts as inside, as for the box.
    if (shape == ColliderShape::Circle) return dx * dx + dy * dy <= radius * radius;
    return std::fabs(dx) <= size.x / 2 && std::fabs(dy) <= size.y / 2;
}

Vec3 Collider2D::worldCentre() const { return node()->worldMatrix().apply({offset.x, offset.y, 0}); }

DT_REGISTER_CLASS(Collider2D);

}  // namespace platform
