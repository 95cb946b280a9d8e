#pragma once
#include <memory>

// Shared liveness flag: handles keep it, the object clears it when destroyed.
struct Lifeline {
    bool alive = true;
};

// Base of scene objects and components: not copyable, carries the lifeline
// that Ref<T> handles read.
class Object {
public:
    Object() : lifeline_(std::make_shared<Lifeline>()) {}
    virtual ~Object() { lifeline_->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<Lifeline>& GetLifeline() const { return lifeline_; }
    // False once the engine has destroyed the object (at the end of the frame of Destroy).
    bool IsAlive() const { return lifeline_->alive; }

protected:
    void MarkDestroyed() { lifeline_->alive = false; }

private:
    std::shared_ptr<Lifeline> lifeline_;
};
