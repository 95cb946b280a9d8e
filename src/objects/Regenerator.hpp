#pragma once
#include <memory>

namespace QV {

// A stored result of laying something out, kept with the object it belongs
// to, so a tool redoes the layout only when its parameters changed.
template <class T>
class Regenerator {
public:
    virtual ~Regenerator() = default;
    const void* Parent = nullptr; // the object it belongs to

    // True when the stored result changed. The base never changes.
    virtual bool UpdateResult(const T&) { return false; }

    // A missing result, or one of another parent, is replaced by a fresh one
    // of `parent` first.
    template <class Result>
    static bool Refresh(const void* parent, std::unique_ptr<Result>& lastResult, const T& newInfo)
    {
        if (!lastResult || lastResult->Parent != parent) {
            lastResult = std::make_unique<Result>();
            lastResult->Parent = parent;
        }
        return lastResult->UpdateResult(newInfo);
    }
};

} // namespace QV
