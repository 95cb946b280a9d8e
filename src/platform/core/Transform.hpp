#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Vector3.hpp"

class SceneObject;

// Position, rotation (degrees about z) and scale of a scene object relative to
// its parent. World values are computed from the parent chain on demand.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& gameObject() const { return owner_; }

    Vector3 localPosition() const { return localPosition_; }
    float localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalPosition(Vector3 p);
    void SetLocalRotation(float degrees);
    void SetLocalScale(Vector3 s);

    Vector3 position() const;
    float rotation() const;
    Vector3 lossyScale() const;
    void SetPosition(Vector3 world);
    void SetRotation(float worldDegrees);
    // Both at once, with one notice of the move.
    void SetPositionAndRotation(Vector3 world, float worldDegrees);
    // Moves along the object's own axes, which are the world axes when unrotated.
    void Translate(Vector3 delta);

    Vector2 TransformPoint(Vector2 local) const;
    Vector2 InverseTransformPoint(Vector2 world) const;

    Transform* parent() const { return parent_; }
    // Grows whenever this transform's world placement may have changed (its own or a parent's move).
    uint64_t moveCount() const { return moves_; }
    const std::vector<Transform*>& children() const { return children_; }
    // keepWorld keeps the world position; otherwise the local values stay.
    void SetParent(Transform* newParent, bool keepWorld = true);

    // The next move of this transform (or of a parent) files it once in
    // MovedSinceWatch(), so who keeps things by place learns what moved
    // without asking every transform every frame.
    void WatchMoves() { watched_ = true; }
    // Watched transforms that moved, in move order; the reader clears it. Only
    // compare the pointers: an entry may have been destroyed since.
    static std::vector<const Transform*>& MovedSinceWatch();

private:
    void NotifyMoved();

    SceneObject& owner_;
    uint64_t moves_ = 0;
    bool watched_ = false;
    Vector3 localPosition_{};
    float localRotation_ = 0;
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};
