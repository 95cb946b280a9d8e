#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"

namespace QV {

// One per level scene: the 30 debris pieces every break draws from. They are
// made once, when the pool is created, and reused; the pool never grows, so
// with all of them in flight a further break gets none.
class BrickPartPool final : public Behaviour {
    SNW_COMPONENT(BrickPartPool)
public:
    static inline BrickPartPool* instance = nullptr;
    std::string original = "BrickPart"; // the debris template
    std::vector<Ref<SceneObject>> pool; // inactive pieces, the top is the back

    static constexpr int kCapacity = 30;

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void OnDestroy() override;

    // An activated piece, or null when every piece is in flight.
    SceneObject* GetInstance();
    void ReturnInstance(SceneObject& piece);
};

} // namespace QV
