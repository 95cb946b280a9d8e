/*
 * Gives a sprite's size in world units and forwards the static calls to the one shared
 * SpriteLibrary.
 */
#include "platform/render/Sprite.hpp"

#include "platform/render/SpriteLibrary.hpp"

Vector2 Sprite::WorldSize() const
{
    // 32 pixels at 16 per unit make 2 units.
    return {static_cast<float>(width) / pixelsPerUnit, static_cast<float>(height) / pixelsPerUnit};
}

std::shared_ptr<const Sprite> Sprite::Load(const std::string& name) { return SpriteLibrary::Shared().Find(name); }
void Sprite::SetAssetDir(const std::string& path) { SpriteLibrary::Shared().SetDir(path); }
std::string Sprite::AssetDir() { return SpriteLibrary::Shared().Dir(); }
std::vector<std::string> Sprite::Names() { return SpriteLibrary::Shared().Names(); }
