// Bytes as a command line: arguments separated by NUL bytes. Bad options are refused with a
// reason; nothing else may happen.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> arguments;
    while (!bytes.empty()) {
        const size_t end = bytes.find('\0');
        arguments.emplace_back(bytes.substr(0, end));
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
    }
    const sizeshift::ParseResult result = sizeshift::ParseOptions(arguments);
    if (!result.options && result.error.empty()) {
        std::fprintf(stderr, "refused options gave no reason\n");
        std::abort();
    }
    return 0;
}
