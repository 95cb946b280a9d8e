#pragma once
#include <unordered_map>
#include <vector>

class Collider;
class RigidBody;
class SceneObject;

// Which scene objects carry physics, and which of them moved since the world
// last caught up. Moves of the object being written back are not moves.
class MoveTracker {
public:
    struct Entry {
        std::vector<Collider*> colliders; // those in the world
        RigidBody* body = nullptr;        // when in the world
        bool dirty = false;
    };

    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void SetBody(const SceneObject& obj, RigidBody* body);
    Entry* Find(const SceneObject& obj);

    void MarkMoved(const SceneObject& obj);
    bool HasMoves() const { return !dirty_.empty(); }
    // Hands over the moved objects; those gone since are skipped by Find.
    void TakeMoves(std::vector<const SceneObject*>& out);
    // While set, moves of this object are the world's own.
    void SetWritingBack(const SceneObject* obj) { writingBack_ = obj; }

private:
    void DropIfEmpty(const SceneObject& obj);

    std::unordered_map<const SceneObject*, Entry> entries_;
    std::vector<const SceneObject*> dirty_;
    const SceneObject* writingBack_ = nullptr;
};
