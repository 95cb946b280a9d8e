/*
 * Chooses one of six logo sprites by a key that the platform side sends back. Start creates the
 * platform object with a callback and then calls its method; the callback checks the method name
 * and passes the argument on to LocalizedLogo, which sets the image.
 */
#include "ui/Localization.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/services/LogoLocalizer.hpp"
#include "platform/services/PlatformBridge.hpp"
#include "platform/storage/Settings.hpp"
#include "platform/ui/UIImage.hpp"

Localization::~Localization() = default;

void Localization::Fields(FieldVisitor& v)
{
    v("LogoEn", LogoEn);
    v("LogoZh", LogoZh);
    v("LogoJa", LogoJa);
    v("LogoKo", LogoKo);
    v("LogoEs", LogoEs);
    v("LogoPt", LogoPt);
    v("logo", logo);
}

void Localization::Start()
{
    const std::string className = Settings::Get().String(kClassSetting, LogoLocalizer::kClassName);
    // The answer is sent by name, as the platform side does.
    javaObject = PlatformBridge::Create(className, [this](const std::string& method, const std::string& argument) {
        if (method == LogoLocalizer::kAnswer) LocalizedLogo(argument);
        else Log::Warning("Localization: the platform answered with an unknown method '" + method + "'");
    });
    // Without a platform object no answer can arrive, so the empty key, which matches none of the
    // names, puts up the English logo here.
    if (!javaObject) {
        LocalizedLogo("");
        return;
    }
    if (!javaObject->Call(LogoLocalizer::kMethod))
        Log::Warning("Localization: the platform class '" + className + "' has no method " + LogoLocalizer::kMethod);
}

void Localization::LocalizedLogo(const std::string& s)
{
    const AssetHandle<Sprite>* chosen = &LogoEn;
    if (s == "Logo-zh") chosen = &LogoZh;
    else if (s == "Logo-ja") chosen = &LogoJa;
    else if (s == "Logo-ko") chosen = &LogoKo;
    else if (s == "Logo-es") chosen = &LogoEs;
    else if (s == "Logo-pt") chosen = &LogoPt;
    // With no image to write to, the answer is dropped.
    if (UIImage* image = logo.get()) image->sprite = *chosen;
}
