#pragma once
#include <cstdint>
#include <string_view>

#include "platform/core/BitCast.hpp"
#include "platform/core/Colour.hpp"

// A digest of what an interface element's picture depends on, so a kept
// HUD layer is drawn again only where a digest changed (FNV-1a, 64 bits).
class UILook {
public:
    void Add(uint64_t v)
    {
        for (int i = 0; i < 8; ++i) Byte(static_cast<uint8_t>(v >> (8 * i)));
    }
    void Add(float v) { Add(static_cast<uint64_t>(BitCast<uint32_t>(v))); }
    void Add(std::string_view s)
    {
        Add(static_cast<uint64_t>(s.size()));
        for (char c : s) Byte(static_cast<uint8_t>(c));
    }
    void Add(const Colour& c)
    {
        for (float v : {c.r, c.g, c.b, c.a}) Add(v);
    }
    void Add(const void* p) { Add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))); }
    uint64_t value() const { return hash_; }

private:
    static constexpr uint64_t kPrime = 0x100000001b3ull;
    void Byte(uint8_t b) { hash_ = (hash_ ^ b) * kPrime; }
    uint64_t hash_ = 0xcbf29ce484222325ull;
};
