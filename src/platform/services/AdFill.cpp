/*
 * Converts a fill between its command-line text and the struct, with Describe writing the same
 * words that Parse looks for.
 */
#include "platform/services/AdFill.hpp"

#include <cmath>
#include <sstream>

#include "platform/core/NumberChars.hpp"

namespace {
constexpr std::string_view kDelayPrefix = "delay:";
}

std::optional<AdFill> AdFill::Parse(const std::string& text)
{
    if (text == "always") return AdFill{Mode::Always, 0};
    if (text == "never") return AdFill{Mode::Never, 0};
    if (text == "catalogue") return AdFill{Mode::Catalogue, 0};
    if (text.starts_with(kDelayPrefix)) {
        const std::string number = text.substr(kDelayPrefix.size());
        float seconds = 0;
        // The delay is added to the network's clock to give the end of a load, so it must be
        // finite and not negative: "delay:2.5" gives 2.5 s, "delay:-1" gives nothing.
        if (NumberChars::Parse(number, seconds) && std::isfinite(seconds) && seconds >= 0)
            return AdFill{Mode::Delay, seconds};
    }
    return std::nullopt;
}

std::string AdFill::Describe() const
{
    switch (mode) {
    case Mode::Always: return "always";
    case Mode::Never: return "never";
    case Mode::Delay: {
        std::ostringstream text;
        text << "delay:" << delay;
        return text.str();
    }
    default: return "catalogue";
    }
}
