#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Collision layers by name. The table is fixed so scene files and code agree.
class Layers {
public:
    static constexpr int kCount = 12;
    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    static const char* LayerToName(int layer);
};

// A set of collision layers, one bit each. 0 matches nothing.
struct LayerMask {
    uint32_t bits = 0;

    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
    static LayerMask Everything() { return {0xFFFFFFFFu}; }
    static LayerMask Of(std::initializer_list<const char*> names)
    {
        LayerMask m;
        for (auto n : names) {
            int l = Layers::NameToLayer(n);
            if (l >= 0) m.bits |= 1u << l;
        }
        return m;
    }
    constexpr bool operator==(const LayerMask&) const = default;
};
