#include "ui/GameUIComponents.hpp"

#include "platform/core/ComponentRegistry.hpp"
#include "ui/CustomInputModule.hpp"
#include "ui/PlaceholderMenu.hpp"
#include "ui/Touchable.hpp"
#include "ui/UIGameSceneController.hpp"

namespace QV {
void RegisterGameUIComponents()
{
    ComponentRegistry::Register<UIGameSceneController>();
    ComponentRegistry::Register<Touchable>();
    ComponentRegistry::Register<CustomInputModule>();
    ComponentRegistry::Register<Snarewood::PlaceholderMenu>();
}
} // namespace QV
