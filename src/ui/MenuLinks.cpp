/*
 * Passes addresses on to the platform's link opener; a data-privacy request is only logged and its
 * callback never called.
 */
#include "ui/MenuLinks.hpp"

#include "platform/core/Log.hpp"
#include "platform/storage/LinkOpener.hpp"

namespace Snarewood {

void MenuLinks::Open(const std::string& url) { LinkOpener::Open(url); }

void MenuLinks::RequestDataPrivacyUrl(std::function<void(const std::string&)>, const Object*)
{
    Log::Info("MenuLinks: the analytics have no data-privacy page to offer");
}

} // namespace Snarewood
