/*
 * Registers the concrete interface components by type in one call, so a new one must be added to
 * this list to be registered with them. UIGraphic is left out because its Draw() is pure virtual
 * and no instance of it can be made.
 */
#include "platform/ui/UIComponents.hpp"

#include "platform/core/ComponentRegistry.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/UIButton.hpp"
#include "platform/ui/UICanvasGroup.hpp"
#include "platform/ui/UIHoldArea.hpp"
#include "platform/ui/UIImage.hpp"
#include "platform/ui/UIInputModule.hpp"
#include "platform/ui/UIRect.hpp"
#include "platform/ui/UIScrollView.hpp"
#include "platform/ui/UIText.hpp"

void RegisterUIComponents()
{
    ComponentRegistry::Register<Canvas>();
    ComponentRegistry::Register<UIRect>();
    ComponentRegistry::Register<UIImage>();
    ComponentRegistry::Register<UIText>();
    ComponentRegistry::Register<UICanvasGroup>();
    ComponentRegistry::Register<UIButton>();
    ComponentRegistry::Register<UIHoldArea>();
    ComponentRegistry::Register<UIScrollView>();
    ComponentRegistry::Register<UIInputModule>();
}
