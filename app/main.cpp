#include <iostream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/runner.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const sizeshift::ParseResult parsed = sizeshift::ParseOptions(arguments);
    if (!parsed.options) {
        std::cerr << "sizeshift: " << parsed.error << "\n" << sizeshift::ShortUsage() << "\n";
        return 2;
    }
    if (parsed.options->help) {
        std::cout << sizeshift::Usage() << "\n";
        return 0;
    }
    sizeshift::GameHooks hooks;
    return sizeshift::Run(*parsed.options, hooks);
}
