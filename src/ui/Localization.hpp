#pragma once
#include <memory>
#include <string>

#include "platform/core/AssetHandle.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/render/Sprite.hpp"

#include "platform/services/PlatformBridge.hpp"
class UIImage;

// Shows the game's logo in the game's language, which the app's
// platform-side code reports: on its first frame it makes the platform's
// localisation object (its class name is the setting "logoLocalizerClass")
// and calls "LocalizeLogo"; the answer comes back by name as LocalizedLogo.
class Localization final : public Behaviour {
    SNW_COMPONENT(Localization)
public:
    std::unique_ptr<PlatformObject> javaObject; // the platform-side localisation object
    AssetHandle<Sprite> LogoEn;   // English and every language without its own logo
    AssetHandle<Sprite> LogoZh;
    AssetHandle<Sprite> LogoJa;
    AssetHandle<Sprite> LogoKo;
    AssetHandle<Sprite> LogoEs;
    AssetHandle<Sprite> LogoPt;
    Ref<UIImage> logo;

    static constexpr const char* kClassSetting = "logoLocalizerClass";

    ~Localization() override;
    void Fields(FieldVisitor& v) override;
    void Start() override;

    // Keys are compared exactly: "Logo-zh", "Logo-ja", "Logo-ko", "Logo-es"
    // or "Logo-pt"; anything else shows the English logo.
    void LocalizedLogo(const std::string& s);
};
