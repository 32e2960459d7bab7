#pragma once
// Position, rotation and scale of a GameObject relative to its parent, with
// world-space getters and setters. Every GameObject has exactly one. The
// world pose is worked out on demand and kept until the transform or one of
// its parents changes.
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rg {

class GameObject;

enum class Space { World, Self };

class Transform {
  public:
    explicit Transform(GameObject& owner) : gameObject_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *gameObject_; }
    const LifeTokenPtr& lifeToken() const;

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        Moved();
    }
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q) {
        localRotation_ = glm::normalize(q);
        Moved();
    }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        Moved();
    }
    Vec3 localEulerAngles() const { return EulerFromQuat(localRotation_); }
    void SetLocalEulerAngles(Vec3 e) {
        localRotation_ = QuatFromEuler(e);
        Moved();
    }

    Vec3 position() const;
    void SetPosition(Vec3 p);
    Quat rotation() const {
        if (!parent_) return localRotation_;
        if (worldStale_) UpdateWorld();
        return worldRotation_;
    }
    void SetRotation(Quat q);
    Vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
    void SetEulerAngles(Vec3 e) { SetRotation(QuatFromEuler(e)); }
    // Product of the scales up the chain (exact when no parent is rotated
    // with a non-uniform scale).
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }
    void SetForward(Vec3 f) { SetRotation(LookAlong(f, kUp)); }

    Mat4 localMatrix() const;
    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;
    Vec3 TransformPoint(Vec3 p) const;
    Vec3 InverseTransformPoint(Vec3 p) const;
    Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 InverseTransformDirection(Vec3 d) const { return glm::inverse(rotation()) * d; }

    void Translate(Vec3 delta, Space space = Space::Self);
    void Rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void LookAt(Vec3 worldTarget, Vec3 worldUp = kUp);

    Transform* parent() const { return parent_; }
    // Re-parents this transform; with worldPositionStays the world pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return int(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(size_t(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // Finds a descendant by a "child/grandchild" path of names.
    Transform* Find(std::string_view path) const;
    Transform* root();
    bool IsChildOf(const Transform& ancestor) const;

  private:
    friend class Engine;
    void DetachFromParent();
    // A change of the local pose or the parent: the world pose of this
    // transform and of everything under it must be worked out again.
    void Moved() {
        if (!worldStale_) MarkSubtreeStale();
    }
    void MarkSubtreeStale();
    // Works out the world position, rotation and scale; the matrix waits
    // until something asks for it, since most transforms of a moving crowd
    // (colliders, health bars) are only ever asked where they are.
    void UpdateWorld() const;
    void UpdateWorldMatrix() const;
    const Mat4& WorldMatrix() const {
        if (worldStale_) UpdateWorld();
        if (matrixStale_) UpdateWorldMatrix();
        return worldMatrix_;
    }

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};

    // Cached world pose. A stale transform has only stale transforms under
    // it, so marking a subtree stops where it finds one already stale. The
    // matrix is stale whenever the pose is, and may stay so after it.
    mutable Mat4 worldMatrix_{1.0f};
    mutable Mat4 inverseWorldMatrix_{1.0f};
    mutable Vec3 worldPosition_{0, 0, 0};  // the parent's matrix applied to the local one
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable Vec3 worldScale_{1, 1, 1};
    mutable bool worldStale_ = true;
    mutable bool matrixStale_ = true;
    mutable bool inverseStale_ = true;
};

}  // namespace rg
