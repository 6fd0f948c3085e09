// Bytes as an input script (--script FILE). A bad script is refused with "FILE:LINE: reason";
// nothing else may happen, whatever the text.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto commands = sizeshift::ParseInputScript(text, "fuzz.script", error);
    if (!commands && error.rfind("fuzz.script:", 0) != 0) {
        std::fprintf(stderr, "a refused script gave no located reason: '%s'\n", error.c_str());
        std::abort();
    }
    return 0;
}
