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

namespace {

// b seen from a's frame, shared by the measure and the overlap test so that
// both work every gap out the same way. r[i][j] is b's axis j along a's
// axis i, ta the offset of a from b along a's axes. The gap on an axis is
// the distance between the centres along it less both boxes' radii on it.
struct Relation {
    float r[3][3];
    float ar[3][3];
    Vec3 t;
    float ta[3];

    Relation(const OrientedBox& a, const OrientedBox& b) : t(a.center - b.center) {
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                r[i][j] = glm::dot(a.axes[i], b.axes[j]);
                ar[i][j] = std::abs(r[i][j]);
            }
        }
        for (int i = 0; i < 3; ++i) ta[i] = glm::dot(t, a.axes[i]);
    }
    // Along a's face normal i.
    float FaceGapA(int i, const Vec3& ha, const Vec3& hb) const {
        return std::abs(ta[i]) - (ha[i] + hb.x * ar[i][0] + hb.y * ar[i][1] + hb.z * ar[i][2]);
    }
    // Along b's face normal j.
    float FaceGapB(int j, const Vec3& ha, const Vec3& hb) const {
        const float tb = ta[0] * r[0][j] + ta[1] * r[1][j] + ta[2] * r[2][j];
        return std::abs(tb) - (ha.x * ar[0][j] + ha.y * ar[1][j] + ha.z * ar[2][j] + hb[j]);
    }
    // Along a_i x b_j: the gap times the axis' length, which is that of b_j
    // off a_i (see EdgeAxisLength).
    float EdgeGapScaled(int i, int j, const Vec3& ha, const Vec3& hb) const {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        const int j1 = (j + 1) % 3;
        const int j2 = (j + 2) % 3;
        const float dist = std::abs(ta[i2] * r[i1][j] - ta[i1] * r[i2][j]);
        const float ra = ha[i1] * ar[i2][j] + ha[i2] * ar[i1][j];
        const float rb = hb[j1] * ar[i][j2] + hb[j2] * ar[i][j1];
        return dist - (ra + rb);
    }
    float EdgeAxisLength(int i, int j) const {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        return std::sqrt(r[i1][j] * r[i1][j] + r[i2][j] * r[i2][j]);
    }
};

}  // namespace

BoxProximity MeasureBoxes(const OrientedBox& a, const OrientedBox& b) {
    const Relation rel(a, b);
    const Vec3& ha = a.half;
    const Vec3& hb = b.half;

    float best = -INFINITY;    // largest gap over every axis
    float chosen = -INFINITY;  // gap on the axis the normal is taken from
    int chosenFace = 0;        // 0-2 a's faces, 3-5 b's, 6 an edge pair
    int edgeI = 0;
    int edgeJ = 0;
    for (int i = 0; i < 3; ++i) {
        const float gap = rel.FaceGapA(i, ha, hb);
        best = std::max(best, gap);
        if (gap > chosen) {
            chosen = gap;
            chosenFace = i;
        }
    }
    for (int j = 0; j < 3; ++j) {
        const float gap = rel.FaceGapB(j, ha, hb);
        best = std::max(best, gap);
        if (gap > chosen) {
            chosen = gap;
            chosenFace = 3 + j;
        }
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const float len = rel.EdgeAxisLength(i, j);
            if (len <= kParallel) continue;
            const float gap = rel.EdgeGapScaled(i, j, ha, hb) / len;
            best = std::max(best, gap);
            if (gap > 0 ? gap > chosen : gap * kEdgeBias > chosen) {
                chosen = gap;
                chosenFace = 6;
                edgeI = i;
                edgeJ = j;
            }
        }
    }

    Vec3 axis;
    if (chosenFace < 3) {
        axis = a.axes[chosenFace];
    } else if (chosenFace < 6) {
        axis = b.axes[chosenFace - 3];
    } else {
        axis = glm::normalize(glm::cross(a.axes[edgeI], b.axes[edgeJ]));
    }
    BoxProximity out;
    out.separation = best;
    out.normalOnB = glm::dot(rel.t, axis) >= 0 ? axis : -axis;
    return out;
}

bool BoxesOverlap(const OrientedBox& a, const OrientedBox& b) {
    // The measure's separation is the largest gap: the boxes overlap unless
    // some gap is above zero. Most pairs asked about do overlap, so every
    // gap is worked out and then looked at together, without a branch per
    // axis. An edge gap has the sign of its scaled form; the length of its
    // axis is only needed for a gap that may part them.
    const Relation rel(a, b);
    const Vec3& ha = a.half;
    const Vec3& hb = b.half;
    bool apart = false;
#pragma GCC unroll 3
    for (int i = 0; i < 3; ++i) apart |= rel.FaceGapA(i, ha, hb) > 0;
#pragma GCC unroll 3
    for (int j = 0; j < 3; ++j) apart |= rel.FaceGapB(j, ha, hb) > 0;
    if (apart) return false;
    float scaled[9];
    bool mayPart = false;
#pragma GCC unroll 9
    for (int e = 0; e < 9; ++e) {
        scaled[e] = rel.EdgeGapScaled(e / 3, e % 3, ha, hb);
        mayPart |= scaled[e] > 0;
    }
    if (!mayPart) return true;
    for (int e = 0; e < 9; ++e) {
        if (!(scaled[e] > 0)) continue;
        const float len = rel.EdgeAxisLength(e / 3, e % 3);
        if (len > kParallel && scaled[e] / len > 0) return false;
    }
    return true;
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
