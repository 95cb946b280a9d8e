#pragma once
#include "triggers/EnableObjects.hpp"

class SpriteRenderer;

namespace QV {

// EnableObjects that shows its objects only while `check` is visible or gone;
// a pull while it is hidden does nothing but still counts against pullCount.
class EnableObjects_WithCheck final : public EnableObjects {
    SNW_COMPONENT(EnableObjects_WithCheck)
public:
    Ref<SpriteRenderer> check;

    void Fields(FieldVisitor& v) override;
    void Run() override;
};

} // namespace QV
