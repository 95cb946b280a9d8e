/*
 * Makes the zone's entities fall as soon as the script starts, after an optional check that one of
 * them is gone.
 */
#include "traps/MakeBricksFallNoBreak.hpp"

#include <charconv>
#include <cstdint>
#include <string>

#include "objects/BrickController.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"

namespace QV {

void MakeBricksFallNoBreak::Start()
{
    Log::Info("Raining bricks.");
    if (Blocked() || !entities) return;
    for (auto& entry : *entities) {
        if (!entry) continue;
        if (auto* brick = entry->GetComponent<BrickController>()) {
            // Set before MakeFall so that the brick already carries the flag when its fall begins.
            brick->dontBreakWhenHittingGround = true;
            brick->MakeFall();
        }
    }
}

// Returns true, so nothing falls, both while the named entity exists and when the argument is
// unusable.
bool MakeBricksFallNoBreak::Blocked() const
{
    if (!argumentValues || argumentValues->empty()) return false;
    const std::string& text = argumentValues->front();
    int16_t index = 0;
    // The whole text must be a number: "3x" stops before the end, and "40000" does not fit
    // int16_t, so both are refused.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), index);
    const size_t count = entities ? entities->size() : 0;
    if (ec != std::errc() || end != text.data() + text.size() || index < 0 || static_cast<size_t>(index) >= count) {
        Log::Error("MakeBricksFallNoBreak: '" + text + "' is not an entity index (0 to " + std::to_string(count) +
                   " exclusive); no brick falls");
        return true;
    }
    return static_cast<bool>((*entities)[index]);
}

} // namespace QV
