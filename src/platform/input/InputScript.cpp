/*
 * Turns text lines such as "12 down Left" into input events, plays them back by frame and writes
 * events in the same form. Parse fills the entries and options and sorts the entries by frame.
 * Feed then advances next_ through them, and only another Parse rewinds it. Reading and writing
 * share the two name tables, so both use the same words.
 */
#include "platform/input/InputScript.hpp"

#include <algorithm>
#include <sstream>

#include "platform/core/ContentFile.hpp"
#include "platform/core/NumberChars.hpp"
#include "platform/input/Input.hpp"

namespace {
// The shortest text that reads back as the very same float, so a recorded
// pointer replays where it was.
std::string Exact(float v)
{
    return NumberChars::Shortest(v);
}

// Indexed by the value of Key, so the order must follow the enum. The assertion below checks the
// count, not the order.
constexpr const char* kKeyNames[] = {"None", "Left", "Right", "Up", "Down", "Shoot", "Pause", "Confirm", "Back",
                                     "Debug", "Screenshot"};
static_assert(std::size(kKeyNames) == static_cast<size_t>(Key::Count));

struct EventName {
    const char* name;
    InputEvent::Type type;
};
// ReadEvent searches by name and Format by type. Renaming an entry makes existing scripts that use
// the old word fail to parse.
constexpr EventName kEvents[] = {
    {"down", InputEvent::Type::KeyDown},
    {"up", InputEvent::Type::KeyUp},
    {"pointer-down", InputEvent::Type::PointerDown},
    {"pointer-up", InputEvent::Type::PointerUp},
    {"pointer-move", InputEvent::Type::PointerMove},
    {"focus-lost", InputEvent::Type::FocusLost},
    {"gamepad-removed", InputEvent::Type::GamepadRemoved},
    {"control-down", InputEvent::Type::ControlDown},
};

bool IsKeyEvent(InputEvent::Type t) { return t == InputEvent::Type::KeyDown || t == InputEvent::Type::KeyUp; }

bool IsPointerEvent(InputEvent::Type t)
{
    return t == InputEvent::Type::PointerDown || t == InputEvent::Type::PointerUp || t == InputEvent::Type::PointerMove;
}

// Reads what follows the frame number into `e`; the problem, empty when the line is good.
std::string ReadEvent(std::istringstream& words, InputEvent& e)
{
    std::string kind;
    if (!(words >> kind)) return "expected an event after the frame number";
    const auto* ev = std::find_if(std::begin(kEvents), std::end(kEvents), [&](const EventName& n) { return kind == n.name; });
    if (ev == std::end(kEvents)) return "unknown event '" + kind + "'";
    e.type = ev->type;
    if (IsKeyEvent(e.type)) {
        std::string key;
        words >> key;
        e.key = InputScript::KeyFromName(key);
        // Also catches a missing key, which leaves the name empty, and the literal word "None",
        // which KeyFromName skips.
        if (e.key == Key::None) return "unknown key '" + key + "'";
    } else if (IsPointerEvent(e.type)) {
        if (!(words >> e.pointerId >> e.position.x >> e.position.y)) return "expected pointer id, x and y";
        // The line has no field for the device, so a pointer recorded from the mouse comes back as
        // touch too.
        e.device = InputDevice::Touch;
    } else if (e.type == InputEvent::Type::ControlDown) {
        // "keyboard Left Ctrl": the device, then the control's name to the end of the line.
        std::string device;
        words >> device;
        if (device != "keyboard" && device != "gamepad") return "expected keyboard or gamepad after control-down";
        e.device = device == "keyboard" ? InputDevice::Keyboard : InputDevice::Gamepad;
        // Takes the rest of the line, since a control name may contain spaces; the loop below
        // trims trailing blanks and the carriage return of a CRLF file.
        std::getline(words >> std::ws, e.control);
        while (!e.control.empty() && (e.control.back() == ' ' || e.control.back() == '\t' || e.control.back() == '\r'))
            e.control.pop_back();
        if (e.control.empty()) return "expected a control name";
    }
    // Leftover words are an error: "12 down Left Right" fails on 'Right'.
    std::string extra;
    if (words >> extra) return "unexpected '" + extra + "'";
    return "";
}
} // namespace

// Indexes without a check, so k must be below Key::Count.
const char* InputScript::KeyName(Key k) { return kKeyNames[static_cast<size_t>(k)]; }

Key InputScript::KeyFromName(const std::string& name)
{
    for (size_t i = 1; i < std::size(kKeyNames); ++i)
        if (name == kKeyNames[i]) return static_cast<Key>(i);
    return Key::None;
}

bool InputScript::Load(const std::string& path, std::string& error)
{
    std::string text, problem;
    // A missing file gets its own message and falls through to share the path prefix. Either
    // failure returns before Parse, so a script loaded earlier stays in place.
    switch (ContentFile::Read(path, text, problem)) {
    case ContentFile::Result::Missing: problem = "cannot open input script"; [[fallthrough]];
    case ContentFile::Result::Refused:
        error = path + ": " + problem;
        return false;
    case ContentFile::Result::Read: break;
    }
    return Parse(text, path, error);
}

std::string InputScript::ReadOptions(std::istringstream& words)
{
    std::string word;
    words >> word; // "options"
    while (words >> word) {
        // Splits at the first '=', so "a=b=c" stores "b=c" under "a". An empty name or value is
        // refused, and a repeated name keeps the last value.
        size_t eq = word.find('=');
        if (eq == 0 || eq == std::string::npos || eq + 1 == word.size()) return "expected name=value, not '" + word + "'";
        options_[word.substr(0, eq)] = word.substr(eq + 1);
    }
    return "";
}

// Names and values are written as they are; they must hold no blanks or '#' to read back whole.
std::string InputScript::FormatOptions(const std::map<std::string, std::string>& options)
{
    std::string line = kOptionsWord;
    for (const auto& [name, value] : options) line += " " + name + "=" + value;
    return line;
}

bool InputScript::Parse(const std::string& text, const std::string& source, std::string& error)
{
    entries_.clear();
    options_.clear();
    next_ = 0;
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    // Drops the entries read so far, so a bad script plays nothing, and returns false so that
    // callers can return its result directly.
    auto fail = [&](const std::string& what) {
        error = source + ":" + std::to_string(lineNo) + ": " + what;
        entries_.clear();
        return false;
    };
    while (std::getline(lines, line)) {
        ++lineNo;
        // Cuts comments before anything else is read, so a control name cannot contain '#'.
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        long long frame;
        // Peeks through a separate stream, leaving words at the start of the line for whichever
        // reader comes next.
        if (std::string first; (std::istringstream(line) >> first) && first == kOptionsWord) {
            if (std::string problem = ReadOptions(words); !problem.empty()) return fail(problem);
            continue;
        }
        if (!(words >> frame)) {
            // Reading a number fails on blank lines as well as on wrong text; only blank ones are
            // skipped.
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            return fail("expected a frame number");
        }
        if (frame < 1) return fail("frame numbers start at 1");
        InputEvent e;
        if (std::string problem = ReadEvent(words, e); !problem.empty()) return fail(problem);
        entries_.push_back({frame, e});
    }
    // Lines may stand in any frame order. The stable sort keeps events of one frame as written, so
    // a down before an up stays before it.
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.frame < b.frame; });
    return true;
}

void InputScript::Feed(Input& input, long long frame)
{
    Feed(frame, [&](const InputEvent& e) { input.Queue(e); });
}

// Also delivers entries of frames that were passed over: with entries at 3 and 5, a first call for
// frame 5 queues both, in that order.
void InputScript::Feed(long long frame, const std::function<void(const InputEvent&)>& queue)
{
    while (next_ < entries_.size() && entries_[next_].frame <= frame) queue(entries_[next_++].event);
}

// Writes the fields in the order ReadEvent expects, for example "12 pointer-down 1 40 25.5".
std::string InputScript::Format(long long frame, const InputEvent& e)
{
    std::string kind;
    for (auto& ev : kEvents)
        if (ev.type == e.type) kind = ev.name;
    std::ostringstream out;
    out << frame << ' ' << kind;
    if (IsKeyEvent(e.type)) out << ' ' << KeyName(e.key);
    if (IsPointerEvent(e.type)) out << ' ' << e.pointerId << ' ' << Exact(e.position.x) << ' ' << Exact(e.position.y);
    if (e.type == InputEvent::Type::ControlDown)
        out << ' ' << (e.device == InputDevice::Gamepad ? "gamepad" : "keyboard") << ' ' << e.control;
    return out.str();
}
