/*
 * Turns layer names into numbers and back through one fixed table; a name's position is its layer
 * number and its LayerMask bit, so reordering the table changes what numeric masks mean.
 */
#include "platform/core/LayerMask.hpp"

namespace {
constexpr const char* kNames[Layers::kCount] = {
    "Default", "Ground", "Player", "Enemies", "Trigger", "Entities",
    "Platform", "Camera", "UI", "Water", "Ignore Raycast", "Debris",
};
}

int Layers::NameToLayer(std::string_view name)
{
    for (int i = 0; i < kCount; ++i)
        if (name == kNames[i]) return i;
    return -1;
}

const char* Layers::LayerToName(int layer) { return layer >= 0 && layer < kCount ? kNames[layer] : ""; }
