#pragma once
#include <functional>
#include <string>

class Object;

namespace Snarewood {

// The menu's way out to the desktop: store and privacy pages. Opening goes
// through the platform's link opener; the data-privacy address is asked of
// the analytics and arrives through the callback (or never, when the request
// fails), dropped when `owner` is gone by then.
class MenuLinks {
public:
    static void Open(const std::string& url);
    static void RequestDataPrivacyUrl(std::function<void(const std::string&)> onAddress, const Object* owner);
};

} // namespace Snarewood
