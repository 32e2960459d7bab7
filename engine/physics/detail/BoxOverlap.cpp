#include "engine/physics/detail/BoxOverlap.h"

#include <algorithm>
#include <cmath>

namespace rg::detail {

namespace {

// Edge axes of nearly parallel edges are degenerate; the face axes already
// cover those directions.
constexpr float kParallel = 1e-6f;
// Like other box-box tests, prefer a face over an edge pair unless the edge
// pair is clearly shallower, so that resting faces report face normals.
constexpr float kEdgeBias = 1.05f;

float Radius(const OrientedBox& box, Vec3 axis) {
    return box.half.x * std::abs(glm::dot(box.axes[0], axis)) +
           box.half.y * std::abs(glm::dot(box.axes[1], axis)) +
           box.half.z * std::abs(glm::dot(box.axes[2], axis));
}

// The corner of `box` farthest along `dir`.
Vec3 Support(const OrientedBox& box, Vec3 dir) {
    Vec3 p = box.center;
    for (int k = 0; k < 3; ++k) {
        const float s = glm::dot(box.axes[k], dir) >= 0 ? 1.0f : -1.0f;
        p += box.axes[k] * (s * box.half[k]);
    }
    return p;
}

// Adds the ends of the parts of `edges`' twelve edges that lie inside `box`.
void ClipEdges(const OrientedBox& edges, const OrientedBox& box, Vec3& sum, int& count) {
    // Both in box's frame, where box is [-half, half].
    const Mat3 toBox = glm::transpose(box.axes);
    const Vec3 c = toBox * (edges.center - box.center);
    Vec3 ax[3];
    for (int k = 0; k < 3; ++k) ax[k] = toBox * (edges.axes[k] * edges.half[k]);
    for (int k = 0; k < 3; ++k) {
        const int u = (k + 1) % 3;
        const int v = (k + 2) % 3;
        for (int corner = 0; corner < 4; ++corner) {
            const float su = (corner & 1) ? 1.0f : -1.0f;
            const float sv = (corner & 2) ? 1.0f : -1.0f;
            const Vec3 from = c + ax[u] * su + ax[v] * sv - ax[k];
            const Vec3 along = ax[k] * 2.0f;
            float t0 = 0;
            float t1 = 1;
            for (int i = 0; i < 3 && t0 <= t1; ++i) {
                const float h = box.half[i];
                if (std::abs(along[i]) < 1e-12f) {
                    if (std::abs(from[i]) > h) t1 = -1;
                    continue;
                }
                float ta = (-h - from[i]) / along[i];
                float tb = (h - from[i]) / along[i];
                if (ta > tb) std::swap(ta, tb);
                t0 = std::max(t0, ta);
                t1 = std::min(t1, tb);
            }
            if (t0 > t1) continue;
            sum += box.center + box.axes * (from + along * t0);
            sum += box.center + box.axes * (from + along * t1);
            count += 2;
        }
    }
}

}  // namespace

BoxProximity MeasureBoxes(const OrientedBox& a, const OrientedBox& b) {
    const Vec3 t = a.center - b.center;
    float best = -INFINITY;    // largest gap over every axis
    float chosen = -INFINITY;  // gap on the axis the normal is taken from
    Vec3 axis{0, 1, 0};
    auto consider = [&](Vec3 l, bool face) {
        const float gap = std::abs(glm::dot(t, l)) - (Radius(a, l) + Radius(b, l));
        best = std::max(best, gap);
        const bool better =
            face ? gap > chosen : (gap > 0 ? gap > chosen : gap * kEdgeBias > chosen);
        if (better) {
            chosen = gap;
            axis = glm::dot(t, l) >= 0 ? l : -l;
        }
    };
    for (int i = 0; i < 3; ++i) consider(a.axes[i], true);
    for (int j = 0; j < 3; ++j) consider(b.axes[j], true);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const Vec3 l = glm::cross(a.axes[i], b.axes[j]);
            const float len = glm::length(l);
            if (len > kParallel) consider(l / len, false);
        }
    }

    BoxProximity out;
    out.separation = best;
    out.normalOnB = axis;
    return out;
}

Vec3 BoxContactPoint(const OrientedBox& a, const OrientedBox& b, const BoxProximity& measured) {
    // Every corner of the common part of two boxes lies on an edge of one of
    // them, so the pieces of each box's edges inside the other box end at
    // (or run between) those corners; their mean is inside both.
    Vec3 sum{0, 0, 0};
    int count = 0;
    ClipEdges(a, b, sum, count);
    ClipEdges(b, a, sum, count);
    if (count > 0) return sum / float(count);
    // Apart, or only grazing: the corner of a nearest b, moved half the gap
    // toward b.
    const Vec3 n = measured.normalOnB;
    return Support(a, -n) - n * (measured.separation * 0.5f);
}

}  // namespace rg::detail
