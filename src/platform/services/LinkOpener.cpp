#include "platform/services/LinkOpener.hpp"

#include "platform/core/Log.hpp"
#include "platform/services/LinkLauncher.hpp"

namespace {
bool& Launching()
{
    static bool on = false;
    return on;
}
std::vector<std::string>& OpenedList()
{
    static std::vector<std::string> list;
    return list;
}
} // namespace

void LinkOpener::SetLaunching(bool on) { Launching() = on; }

bool LinkOpener::Open(const std::string& address)
{
    if (address.empty()) {
        Log::Warning("Open link: no address given");
        return false;
    }
    Log::Info("Open link " + address);
    OpenedList().push_back(address);
    return !Launching() || LinkLauncher::Launch(address);
}

const std::vector<std::string>& LinkOpener::Opened() { return OpenedList(); }
void LinkOpener::ClearOpened() { OpenedList().clear(); }
