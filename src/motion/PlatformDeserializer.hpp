#pragma once
#include "import/IDeserializable.hpp"
#include "platform/core/Behaviour.hpp"

namespace QV {

// Sits beside a PlatformController so the level import can set the
// platform's travel height; it does nothing while the game runs.
class PlatformDeserializer final : public Behaviour, public IDeserializable {
    SNW_COMPONENT(PlatformDeserializer)
public:
    // Element 3: how far up (pixels) the platform's second waypoint lies.
    bool Deserialize(const SerializedData& serializedData, std::string& error) override;
};

} // namespace QV
