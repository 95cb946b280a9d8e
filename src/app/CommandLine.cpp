#include "app/CommandLine.hpp"

#include <charconv>
#include <cstring>

namespace {
bool ParseInt(const std::string& text, long long& out)
{
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}
} // namespace

std::string CommandLine::Usage()
{
    return "usage: snarewood [options]\n"
           "  --scene NAME|PATH        start in this scene (a name from assets/scenes or a scene file)\n"
           "  --headless               no window, no sound device, fixed 1/60 s frames, as fast as possible\n"
           "  --frames N               stop after N frames\n"
           "  --input FILE             replay an input script (format in the README)\n"
           "  --record FILE            record this run's input as a script\n"
           "  --dump FILE              write every scene object as JSON when the run ends\n"
           "  --screenshot FILE[@N]    save a PNG of frame N (default: the last frame)\n"
           "  --data-dir DIR           keep the save file and preferences in DIR\n"
           "  --seed N                 seed the random source with N\n"
           "  --log FILE               also write the debug log to FILE\n"
           "  --mute                   no sound\n"
           "  --fullscreen             start in full screen\n"
           "  --decode-save FILE       print the JSON inside a save file and exit\n"
           "  --render-audio FILE      write the game's sound effects to a WAV file and exit\n"
           "  --help                   this text\n";
}

bool CommandLine::Parse(int argc, const char* const* argv, CommandLine& out, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string& dst) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            dst = argv[++i];
            if (dst.empty()) {
                error = arg + " needs a non-empty value";
                return false;
            }
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") out.help = true;
        else if (arg == "--headless") out.headless = true;
        else if (arg == "--mute") out.mute = true;
        else if (arg == "--fullscreen") out.fullscreen = true;
        else if (arg == "--scene") { if (!value(out.scene)) return false; }
        else if (arg == "--input") { if (!value(out.inputScript)) return false; }
        else if (arg == "--record") { if (!value(out.recordFile)) return false; }
        else if (arg == "--dump") { if (!value(out.dumpFile)) return false; }
        else if (arg == "--data-dir") { if (!value(out.dataDir)) return false; }
        else if (arg == "--log") { if (!value(out.logFile)) return false; }
        else if (arg == "--decode-save") { if (!value(out.decodeSave)) return false; }
        else if (arg == "--render-audio") { if (!value(out.renderAudio)) return false; }
        else if (arg == "--frames") {
            if (!value(v)) return false;
            if (!ParseInt(v, out.frames) || out.frames < 1) {
                error = "--frames needs a whole number of at least 1, not '" + v + "'";
                return false;
            }
        } else if (arg == "--seed") {
            long long seed;
            if (!value(v)) return false;
            if (!ParseInt(v, seed) || seed < INT32_MIN || seed > INT32_MAX) {
                error = "--seed needs a whole number, not '" + v + "'";
                return false;
            }
            out.seed = static_cast<int>(seed);
        } else if (arg == "--screenshot") {
            if (!value(v)) return false;
            auto at = v.rfind('@');
            if (at != std::string::npos) {
                if (!ParseInt(v.substr(at + 1), out.screenshotFrame) || out.screenshotFrame < 1) {
                    error = "--screenshot FILE@N needs a frame number of at least 1 after '@'";
                    return false;
                }
                v.resize(at);
            }
            if (v.empty()) {
                error = "--screenshot needs a file name";
                return false;
            }
            out.screenshotFile = v;
        } else {
            error = "unknown option '" + arg + "'";
            return false;
        }
    }
    return true;
}
