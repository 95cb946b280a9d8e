#include "platform/services/LinkLauncher.hpp"

#include <emscripten.h>

#include <string_view>

// A new tab, without a handle back to the game's page. Called within a few
// frames of the click, so the browser still counts it as the player's. A
// file of the game's own (the data-privacy page) is in the page's file
// system, out of the browser's reach: it opens as a blob of its contents.
bool LinkLauncher::Launch(const std::string& address)
{
    constexpr std::string_view kFile = "file://";
    if (std::string_view(address).starts_with(kFile)) {
        const std::string path = address.substr(kFile.size());
        return EM_ASM_INT({
            try {
                const html = FS.readFile(UTF8ToString($0), {encoding : "utf8"});
                const url = URL.createObjectURL(new Blob([html], {type : "text/html"}));
                window.open(url, "_blank", "noopener");
                return 1;
            } catch (e) {
                return 0;
            }
        }, path.c_str()) != 0;
    }
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, address.c_str());
    return true;
}
