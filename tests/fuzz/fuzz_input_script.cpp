// An input script of any bytes: it parses or names its bad line, and what
// parses writes out and reads back as the very same events.
#include "FuzzSupport.hpp"
#include "platform/input/InputScript.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    InputScript script;
    std::string error;
    if (!script.Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzzed.txt", error)) return 0;
    std::string text;
    for (const InputScript::Entry& e : script.entries()) text += InputScript::Format(e.frame, e.event) + "\n";
    InputScript again;
    if (!again.Parse(text, "again.txt", error) || again.entries().size() != script.entries().size()) __builtin_trap();
    for (size_t i = 0; i < script.entries().size(); ++i) {
        const InputScript::Entry& a = script.entries()[i];
        const InputScript::Entry& b = again.entries()[i];
        if (a.frame != b.frame || a.event.type != b.event.type || a.event.key != b.event.key ||
            a.event.pointerId != b.event.pointerId || !(a.event.position == b.event.position))
            __builtin_trap();
    }
    return 0;
}
