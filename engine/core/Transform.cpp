/*
 * Stores each pose relative to the parent and works out world values on demand. A change marks the
 * transform and its descendants stale; a later read rebuilds the pose from the parent, then the
 * matrix, then the inverse, each with its own flag. World setters convert into the parent's space
 * and store local values. Changes of parent or sibling order also raise GameObject's pathChanges_
 * count.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace rg {

const LifeTokenPtr& Transform::lifeToken() const { return gameObject_->lifeToken(); }

// Skips children that are already stale, which is right only while nothing below a stale transform
// is fresh. Reads keep that rule by going through the parent.
void Transform::MarkSubtreeStale() {
    worldStale_ = true;
    for (Transform* c : children_) {
        if (!c->worldStale_) c->MarkSubtreeStale();
    }
}

void Transform::UpdateWorld() const {
    if (parent_) {
        worldPosition_ = parent_->TransformPoint(localPosition_);
        worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
        // Scales multiply per axis and ignore rotation, so under a rotated, unevenly scaled parent
        // this only approximates what the matrix does.
        worldScale_ = parent_->lossyScale() * localScale_;
    } else {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    worldStale_ = false;
    // The matrix is left for whoever asks for it; UpdateWorldMatrix then marks the inverse stale
    // in turn.
    matrixStale_ = true;
}

// Only called on a fresh pose: had the parent changed since, this transform
// would be stale again.
void Transform::UpdateWorldMatrix() const {
    worldMatrix_ = parent_ ? parent_->WorldMatrix() * localMatrix() : localMatrix();
    matrixStale_ = false;
    inverseStale_ = true;
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    if (worldStale_) UpdateWorld();
    return worldPosition_;
}

void Transform::SetPosition(Vec3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Moved();
}

void Transform::SetRotation(Quat q) {
    q = glm::normalize(q);
    // Solves parent * local = q: under a parent yawed 90 degrees, a world yaw of 120 is stored as
    // 30.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
    Moved();
}

Vec3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    if (worldStale_) UpdateWorld();
    return worldScale_;
}

// Applied to a point, this scales first, then rotates, then translates.
Mat4 Transform::localMatrix() const {
    Mat4 m = glm::translate(Mat4(1.0f), localPosition_);
    m = m * glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

Mat4 Transform::localToWorldMatrix() const { return WorldMatrix(); }

Mat4 Transform::worldToLocalMatrix() const {
    const Mat4& world = WorldMatrix();
    if (inverseStale_) {
        inverseWorldMatrix_ = glm::inverse(world);
        inverseStale_ = false;
    }
    return inverseWorldMatrix_;
}

Vec3 Transform::TransformPoint(Vec3 p) const { return Vec3(WorldMatrix() * Vec4(p, 1.0f)); }

Vec3 Transform::InverseTransformPoint(Vec3 p) const {
    return Vec3(worldToLocalMatrix() * Vec4(p, 1.0f));
}

void Transform::Translate(Vec3 delta, Space space) {
    if (space == Space::Self) delta = rotation() * delta;
    SetPosition(position() + delta);
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) {
    const Quat r = QuatFromEuler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the transform's own axes; on the left, as below,
        // about the world's.
        SetLocalRotation(localRotation_ * r);
    } else {
        SetRotation(r * rotation());
    }
}

void Transform::LookAt(Vec3 worldTarget, Vec3 worldUp) {
    const Vec3 d = worldTarget - position();
    // A target at the transform's own position gives no direction, so the rotation stays.
    if (glm::dot(d, d) > 1e-12f) SetRotation(LookAlong(d, worldUp));
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    ++GameObject::pathChanges_;
    parent_ = nullptr;
    Moved();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->IsChildOf(*this))) return;  // no cycles
    // Read the world pose before detaching, since the same local values mean another pose under
    // another parent.
    const Vec3 p = position();
    const Quat r = rotation();
    const Vec3 s = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    ++GameObject::pathChanges_;
    Moved();
    if (worldPositionStays) {
        SetPosition(p);
        SetRotation(r);
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
        // Divides out the parent's scale: world 6 under a parent of 2 is stored as 3. On an axis
        // where the parent's scale is 0 the world value is stored as it is.
        localScale_ = Vec3(ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y,
                           ps.z != 0 ? s.z / ps.z : s.z);
        Moved();
    }
    // Told last, once the links and the pose are final.
    Engine::Current().OnParentChanged(*gameObject_);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return int(std::find(s.begin(), s.end(), this) - s.begin());
}

// The index counts the siblings without this one, as it is taken out first: in A, B, C, moving A
// to 1 gives B, A, C. Out-of-range values are clamped, which SetAsLastSibling relies on: it passes
// 3 here, and 2 is used. A root has no order to change.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    index = std::clamp(index, 0, int(s.size()));
    s.insert(s.begin() + index, this);
    ++GameObject::pathChanges_;
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(int(parent_->children_.size()));
}

// Walks down one name per step, taking the first child that matches and never backtracking to a
// later one of the same name. An empty path gives this transform, and a trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_) {
            if (c->gameObject().name() == head) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// Counts a transform as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

}  // namespace rg
