#pragma once
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Vector2.hpp"

// A soft light its object carries through a dark world (a camera whose
// `darkness` is not white): a fully lit core, then `rings` bands each
// dimmer than the one inside it, then the dark. The bands are drawn as
// whole pixels on the world's pixel grid, not as a smooth gradient. In a
// lit world a light draws nothing and costs nothing.
class Light final : public Component {
    SNW_COMPONENT(Light)
public:
    float radius = 1;      // world units: the outer edge of the outermost band
    float core = 0.5f;     // world units: fully lit out to here
    int rings = 2;         // bands between the core and the radius
    Vector2 offset{0, 0};  // world units from the object's position to the light's centre

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    ~Light() override;

    // The light's centre in the world.
    Vector2 Centre() const;
    // Every enabled light, in the order they were enabled.
    static const std::vector<const Light*>& Enabled();
};
