/*
 * Makes the user interface's component types known to the ComponentRegistry, one call for each
 * type. It creates no component and keeps no state of its own; a new behaviour needs both its
 * include here and a line in the function. MontageReplay and OptionsScreen rely on components set
 * up through templates: their entry points instantiate a template by name and then look the
 * component up on the new object, so a null there means no montage or no options screen.
 */
#include "ui/GameUIComponents.hpp"

#include "platform/core/ComponentRegistry.hpp"
#include "ui/BestRunGhost.hpp"
#include "ui/CustomInputModule.hpp"
#include "ui/DebugPanelToggle.hpp"
#include "ui/DisplayFPS.hpp"
#include "ui/Localization.hpp"
#include "ui/MontageGhost.hpp"
#include "ui/MontageReplay.hpp"
#include "ui/OptionsScreen.hpp"
#include "ui/OptionsView.hpp"
#include "ui/QuitPrompt.hpp"
#include "ui/RatePrompt.hpp"
#include "ui/SafeAreaAdjust.hpp"
#include "ui/SaveSlotsPanel.hpp"
#include "ui/ScreenshotKey.hpp"
#include "ui/ScreenshotManager.hpp"
#include "ui/ScrollSnapRect.hpp"
#include "ui/SpeedrunTimer.hpp"
#include "ui/Touchable.hpp"
#include "ui/UICoverController.hpp"
#include "ui/UIGameSceneController.hpp"
#include "ui/UILevelSelectController.hpp"
#include "ui/UIMainMenuController.hpp"

namespace QV {
void RegisterGameUIComponents()
{
    ComponentRegistry::Register<UIGameSceneController>();
    ComponentRegistry::Register<Touchable>();
    ComponentRegistry::Register<MontageReplay>();
    // MontageReplay::Build also adds this one in code, an object for each stored attempt.
    ComponentRegistry::Register<MontageGhost>();
    ComponentRegistry::Register<BestRunGhost>();
    ComponentRegistry::Register<CustomInputModule>();
    ComponentRegistry::Register<UIMainMenuController>();
    ComponentRegistry::Register<UILevelSelectController>();
    ComponentRegistry::Register<UICoverController>();
    ComponentRegistry::Register<ScrollSnapRect>();
    ComponentRegistry::Register<Localization>();
    ComponentRegistry::Register<SafeAreaAdjust>();
    ComponentRegistry::Register<DisplayFPS>();
    ComponentRegistry::Register<ScreenshotManager>();
    // The qualified names are needed because these types live in another namespace than this
    // function.
    ComponentRegistry::Register<Snarewood::SaveSlotsPanel>();
    ComponentRegistry::Register<Snarewood::RatePrompt>();
    ComponentRegistry::Register<Snarewood::DebugPanelToggle>();
    ComponentRegistry::Register<Snarewood::ScreenshotKey>();
    ComponentRegistry::Register<SpeedrunTimer>();
    ComponentRegistry::Register<OptionsScreen>();
    ComponentRegistry::Register<OptionsView>();
    ComponentRegistry::Register<QuitPrompt>();
}
} // namespace QV
