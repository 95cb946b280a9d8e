#pragma once
#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/core/Object.hpp"

// A handle to a scene object or component that reads as null once its target
// is destroyed. Keep these across frames, never raw pointers.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : life_(target ? target->GetLifeline() : nullptr), ptr_(target) {}
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get())
    {
    }

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const
    {
        T* p = get();
        assert(p && "Ref used after its target was destroyed");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    void reset() { life_.reset(); ptr_ = nullptr; }

private:
    std::shared_ptr<Lifeline> life_;
    T* ptr_ = nullptr;
};
