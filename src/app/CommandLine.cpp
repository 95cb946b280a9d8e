/*
 * Turns the program's arguments into a CommandLine and supplies the usage and version texts. Parse
 * walks the arguments once, trying Flag, then TextValue, then the options whose values need
 * checking. The first bad argument ends the walk with a message in error, and out keeps whatever
 * was stored before it, so its contents count only when Parse returns true. Checks between options
 * wait until the walk is over, because options may come in any order.
 */
#include "app/CommandLine.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/services/AdFill.hpp"

namespace {
bool ParseInt(const std::string& text, long long& out)
{
    // from_chars stops at the first character that does not fit, so the end pointer is compared
    // too: "12x" would otherwise pass as 12. Empty text and numbers beyond long long are reported
    // in ec.
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}
} // namespace

std::string CommandLine::Version() { return std::string("snarewood ") + SNW_VERSION + "\n"; }

std::string CommandLine::Usage()
{
    // This text is written by hand, so a new option has to be added here as well as in Flag,
    // TextValue or Parse.
    return "usage: snarewood [options]\n"
           "  --scene NAME|PATH        start in this scene (a name from assets/scenes or a scene file)\n"
           "  --headless               no window, no sound device, fixed 1/60 s frames, as fast as possible\n"
           "  --frames N               stop after N frames\n"
           "  --input FILE             replay an input script (format in docs/input-scripts.md)\n"
           "  --record FILE            record this run's input as a script\n"
           "  --dump FILE              write every scene object as JSON when the run ends\n"
           "  --screenshot FILE[@N]    save a PNG of frame N (default: the last frame)\n"
           "  --data-dir DIR           keep the save file and preferences in DIR (headless: a fresh temporary folder)\n"
           "  --seed N                 seed the random source with N\n"
           "  --course NAME[,NAME..]   open the trap course with these segments, in this order\n"
           "  --spawn X,Y              start the player at X,Y (world units) in the first scene\n"
           "  --log FILE               also write the whole debug log to FILE\n"
           "  --verbose                the whole debug log on standard error (else only warnings and errors)\n"
           "  --notch PIXELS           simulate a phone's notch: the safe area loses PIXELS at each side\n"
           "  --mute                   no sound\n"
           "  --fullscreen             start in full screen\n"
           "  --decode-save FILE       print the JSON inside a save file and exit\n"
           "  --render-audio FILE      write the game's sound effects to a WAV file and exit\n"
           "  --ads always|never|delay:S  how the house ads fill (headless default: never)\n"
           "  --stats                  print starts, completions and deaths from the analytics log and exit\n"
           "  --version                print the version and exit\n"
           "  --help                   this text\n";
}

namespace {
// The options that only switch something on.
bool* Flag(const std::string& arg, CommandLine& out)
{
    // The pointer leads into out, so Parse can set the switch without knowing which one it is;
    // null sends the search on to the options with values.
    if (arg == "--help" || arg == "-h") return &out.help;
    if (arg == "--headless") return &out.headless;
    if (arg == "--mute") return &out.mute;
    if (arg == "--fullscreen") return &out.fullscreen;
    if (arg == "--stats") return &out.stats;
    if (arg == "--version") return &out.version;
    if (arg == "--verbose") return &out.verbose;
    return nullptr;
}

// The options whose value is kept as it is written.
std::string* TextValue(const std::string& arg, CommandLine& out)
{
    if (arg == "--scene") return &out.scene;
    if (arg == "--input") return &out.inputScript;
    if (arg == "--record") return &out.recordFile;
    if (arg == "--dump") return &out.dumpFile;
    if (arg == "--data-dir") return &out.dataDir;
    if (arg == "--log") return &out.logFile;
    if (arg == "--course") return &out.course;
    if (arg == "--decode-save") return &out.decodeSave;
    if (arg == "--render-audio") return &out.renderAudio;
    return nullptr;
}

bool ParseFrames(const std::string& v, CommandLine& out, std::string& error)
{
    if (ParseInt(v, out.frames) && out.frames >= 1) return true;
    error = "--frames needs a whole number of at least 1, not '" + v + "'";
    return false;
}

bool ParseNotch(const std::string& v, CommandLine& out, std::string& error)
{
    constexpr long long kMaxNotch = 1000; // pixels: more than any screen's half is no screen left
    long long pixels;
    // ParseInt has to come first: when it fails, pixels may still be uninitialised, and the ||
    // stops before reading it.
    if (!ParseInt(v, pixels) || pixels < 0 || pixels > kMaxNotch) {
        error = "--notch needs a number of pixels from 0 to 1000, not '" + v + "'";
        return false;
    }
    out.notch = static_cast<int>(pixels);
    return true;
}

bool ParseSeed(const std::string& v, CommandLine& out, std::string& error)
{
    long long seed;
    // Read as long long so that a number just outside int, such as 2147483648, is refused here and
    // not wrapped by the cast below.
    if (!ParseInt(v, seed) || seed < INT32_MIN || seed > INT32_MAX) {
        error = "--seed needs a whole number, not '" + v + "'";
        return false;
    }
    out.seed = static_cast<int>(seed);
    return true;
}

bool ParseCoordinate(const std::string& text, float& out)
{
    // For empty text strtod converts nothing and leaves end at the start, which is also the end of
    // the text, so the test below would take it as 0.
    if (text.empty()) return false;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // strtod also accepts "inf" and "nan", hence the isfinite test.
    if (end != text.c_str() + text.size() || !std::isfinite(v) || std::fabs(v) > CommandLine::kMaxSpawn) return false;
    out = static_cast<float>(v);
    return true;
}

// X,Y in world units.
bool ParseSpawn(const std::string& v, CommandLine& out, std::string& error)
{
    const auto comma = v.find(',');
    Vector2 p;
    // The split is at the first comma, so "1,2,3" fails on its second part, "2,3". Both numbers go
    // into the local p first, and out.spawn stays as it was unless both are good.
    if (comma == std::string::npos || !ParseCoordinate(v.substr(0, comma), p.x) ||
        !ParseCoordinate(v.substr(comma + 1), p.y)) {
        error = "--spawn needs X,Y in world units (two numbers, e.g. 12.5,3), not '" + v + "'";
        return false;
    }
    out.spawn = p;
    return true;
}

// FILE or FILE@N.
bool ParseScreenshot(std::string v, CommandLine& out, std::string& error)
{
    auto at = v.rfind('@');
    if (at != std::string::npos) {
        if (!ParseInt(v.substr(at + 1), out.screenshotFrame) || out.screenshotFrame < 1) {
            error = "--screenshot FILE@N needs a frame number of at least 1 after '@'";
            return false;
        }
        v.resize(at);
    }
    // Reached with nothing left when the value was only a frame, such as "@5".
    if (v.empty()) {
        error = "--screenshot needs a file name";
        return false;
    }
    out.screenshotFile = v;
    return true;
}
} // namespace

bool CommandLine::Parse(int argc, const char* const* argv, CommandLine& out, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (bool* flag = Flag(arg, out)) {
            *flag = true;
            continue;
        }
        auto value = [&](std::string& dst) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            // Moving i on here keeps the loop from reading the value as an option. The next
            // argument is taken whatever it looks like, so "--scene --mute" asks for a scene named
            // "--mute".
            dst = argv[++i];
            if (dst.empty()) {
                error = arg + " needs a non-empty value";
                return false;
            }
            return true;
        };
        std::string v;
        if (std::string* text = TextValue(arg, out)) {
            if (!value(*text)) return false;
        } else if (arg == "--frames") {
            if (!value(v) || !ParseFrames(v, out, error)) return false;
        } else if (arg == "--notch") {
            if (!value(v) || !ParseNotch(v, out, error)) return false;
        } else if (arg == "--spawn") {
            if (!value(v) || !ParseSpawn(v, out, error)) return false;
        } else if (arg == "--seed") {
            if (!value(v) || !ParseSeed(v, out, error)) return false;
        } else if (arg == "--ads") {
            if (!value(out.ads)) return false;
            if (!AdFill::Parse(out.ads)) {
                error = "--ads needs always, never or delay:SECONDS, not '" + out.ads + "'";
                return false;
            }
        } else if (arg == "--screenshot") {
            if (!value(v) || !ParseScreenshot(v, out, error)) return false;
        } else {
            error = "unknown option '" + arg + "'";
            return false;
        }
    }
    // Both numbers must be above 0 to be compared: -1 asks for the last frame, and a LastFrame of
    // 0 means the window decides. With --headless and no --frames the run ends at 600, so FILE@700
    // is refused.
    if (out.screenshotFrame > 0 && out.LastFrame() > 0 && out.screenshotFrame > out.LastFrame()) {
        error = "--screenshot FILE@" + std::to_string(out.screenshotFrame) + ": the run stops at frame " +
                std::to_string(out.LastFrame()) + " (--frames), before that frame";
        return false;
    }
    return true;
}
