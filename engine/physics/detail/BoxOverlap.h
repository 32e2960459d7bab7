#pragma once
// Exact proximity of two oriented boxes by their separating axes (the three
// face normals of each box and the nine edge-pair cross products). Trigger
// pairs only need to know when two volumes start and stop touching, so the
// world measures box triggers with this instead of building contact
// manifolds for them.
#include "engine/core/Math.h"

namespace rg::detail {

struct OrientedBox {
    Vec3 center{0, 0, 0};
    Mat3 axes{1.0f};  // unit columns: the box's local x, y and z in world space
    Vec3 half{0.5f, 0.5f, 0.5f};
};

struct BoxProximity {
    // The largest gap between the boxes' projections on any separating axis:
    // positive when they are apart (a lower bound of their distance, exact
    // when a face separates them), otherwise minus the penetration depth.
    float separation = 0;
    Vec3 normalOnB{0, 1, 0};  // unit, along the axis of least penetration, from b toward a
};

BoxProximity MeasureBoxes(const OrientedBox& a, const OrientedBox& b);

// Whether the boxes touch or overlap: exactly when MeasureBoxes gives a
// separation of zero or less, for less work (most gaps need no square root).
bool BoxesOverlap(const OrientedBox& a, const OrientedBox& b);

// Where the boxes touch: the centre of the corners of their common part when
// they overlap (inside both), otherwise the middle of the gap between the
// nearest corner and the face across it. Dearer than the measure, so it is
// only asked for when a contact begins.
Vec3 BoxContactPoint(const OrientedBox& a, const OrientedBox& b, const BoxProximity& measured);

}  // namespace rg::detail
