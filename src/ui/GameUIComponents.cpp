#include "ui/GameUIComponents.hpp"

#include "platform/core/ComponentRegistry.hpp"
#include "ui/CustomInputModule.hpp"
#include "ui/OptionsScreen.hpp"
#include "ui/OptionsView.hpp"
#include "ui/PlaceholderMenu.hpp"
#include "ui/SpeedrunTimer.hpp"
#include "ui/Touchable.hpp"
#include "ui/UIGameSceneController.hpp"

namespace QV {
void RegisterGameUIComponents()
{
    ComponentRegistry::Register<UIGameSceneController>();
    ComponentRegistry::Register<Touchable>();
    ComponentRegistry::Register<SpeedrunTimer>();
    ComponentRegistry::Register<OptionsScreen>();
    ComponentRegistry::Register<OptionsView>();
    ComponentRegistry::Register<CustomInputModule>();
    ComponentRegistry::Register<Snarewood::PlaceholderMenu>();
}
} // namespace QV
