// A .po catalogue of any bytes: it parses or names its line, never both.
#include "FuzzSupport.hpp"
#include "platform/core/PoCatalogue.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PoCatalogue catalogue;
    std::string error;
    const bool ok = catalogue.LoadFile(fuzz::WriteInput("locale/xx.po", data, size), error);
    if (ok != error.empty() || (!ok && catalogue.size() != 0)) __builtin_trap();
    return 0;
}
