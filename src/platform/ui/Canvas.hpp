#pragma once
#include "platform/core/Component.hpp"

// The root of a user-interface tree: it and everything under it is drawn over
// the world in logical pixels and receives pointers. Canvases with a higher
// sort order are drawn later, on top, and are hit first.
class Canvas final : public Component {
    SNW_COMPONENT(Canvas)
public:
    int sortOrder = 0;

    void Fields(FieldVisitor& v) override;

    // A canvas takes part only while active and enabled.
    void OnEnable() override;
    void OnDisable() override;
};
