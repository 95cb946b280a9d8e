#pragma once
#include "enemies/Enemy.hpp"
#include "import/IDeserializable.hpp"
#include "platform/core/AssetHandle.hpp"
#include "platform/render/Sprite.hpp"

namespace QV {

// A cloud that looks like every other cloud until the player touches it: then
// it shows its angry face and the player dies. Tag "Enemy".
class CloudController final : public Enemy, public IDeserializable {
    SNW_COMPONENT(CloudController)
public:
    AssetHandle<Sprite> normal; // calm look
    AssetHandle<Sprite> active; // angry look, after it killed

    void Fields(FieldVisitor& v) override;
    void CollisionWithPlayer(Player& player, const RaycastHit& hit) override;
    bool Deserialize(const SerializedData& serializedData, std::string& error) override;
};

} // namespace QV
