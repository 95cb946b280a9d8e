#pragma once
#include <cstdint>

namespace QV {

// What kind of question box a box is; a used one becomes Empty.
enum class BoxType : std::int32_t {
    Normal = 1,         // releases its payload when bumped
    CantTouch = 2,      // jumps out of reach when bumped; releases nothing
    Invisibox = 3,      // hidden until bumped from below
    Empty = 4,          // used; shatters when stood on if breakable
    Bricked = 5,        // looks like a brick, behaves like Normal
    EmptyBreakable = 6, // solid, with no reaction of its own
};

} // namespace QV
