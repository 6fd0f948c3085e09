// Writes plain values into the key-store asset, scrambled with the game's mask, so that the asset
// never holds a key in clear. Values come from a file (or standard input with "-"), one
// "name=value" a line, or from --set; they are never printed. Prefer the file: a command line can
// be seen by other users of the machine.
//
//   keystore --values keys.txt
//   keystore --asset content/KeyManagement/KeyManager.asset.json --set appLovinSDK=... --list

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/content_error.h"
#include "game/services/key_manager.h"

namespace {

namespace fs = std::filesystem;
using KeyManagement::KeyManager;

constexpr const char* Usage =
    "usage: keystore [--asset FILE] [--values FILE|-] [--set NAME=VALUE]... [--clear NAME]... [--list]\n"
    "  --asset FILE    the key-store asset (default: content/KeyManagement/KeyManager.asset.json)\n"
    "  --values FILE   lines of NAME=VALUE; '#' starts a comment line; '-' reads standard input\n"
    "  --set N=V       one value (visible to other users in the process list: prefer --values)\n"
    "  --clear NAME    empties one value\n"
    "  --list          shows which values are set, never the values\n"
    "names: ";

// Kept until the whole command line has been read, so a mistake in a later option stops the run
// before any value is applied.
struct Assignment {
    std::string name;
    std::string value;
    std::string origin;  // where it came from, for messages
};

std::string NameList() {
    std::string names;
    for (const std::string& name : KeyManager::SlotNames()) {
        names += (names.empty() ? "" : ", ") + name;
    }
    return names;
}

// Splits at the first '=', so a=b=c gives the name a and the value b=c, and a= gives an empty
// value. A missing '=' or an empty name is an error; the message gives only the origin, as the
// text may hold a key.
bool SplitAssignment(const std::string& text, const std::string& origin, std::vector<Assignment>& out) {
    const size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0) {
        std::cerr << "keystore: " << origin << ": expected NAME=VALUE\n";
        return false;
    }
    out.push_back({text.substr(0, equals), text.substr(equals + 1), origin});
    return true;
}

bool ReadValues(const std::string& file, std::vector<Assignment>& out) {
    std::ifstream opened;
    std::istream* in = &std::cin;
    if (file != "-") {
        opened.open(file);
        if (!opened) {
            std::cerr << "keystore: cannot read " << file << "\n";
            return false;
        }
        in = &opened;
    }
    std::string line;
    int number = 0;
    while (std::getline(*in, line)) {
        // Blank and comment lines count too, so the number in a message matches the file.
        ++number;
        // Lines saved with CRLF can keep the '\r', which would otherwise become part of the value.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (!SplitAssignment(
                line,
                (file == "-" ? std::string("standard input") : file) + " line " + std::to_string(number),
                out)) {
            return false;
        }
    }
    return true;
}

// A file that cannot be opened yields a new store, so the first run needs no asset. A ContentError
// from parsing is left to main, which ends with code 3.
std::unique_ptr<KeyManager> LoadStore(const std::string& asset) {
    std::ifstream file(asset, std::ios::binary);
    if (!file) {
        return std::make_unique<KeyManager>();
    }
    std::stringstream text;
    text << file.rdbuf();
    return KeyManagement::ParseKeyStore(text.str(), asset);
}

// Writes a temporary file beside the target and renames it over the target, so a failed write
// leaves the old asset as it was. Being in the same directory normally keeps the rename within one
// file system.
bool WriteStore(const KeyManager& store, const std::string& asset) {
    const fs::path target(asset);
    if (target.has_parent_path()) {
        std::error_code ignored;
        // A failure here is ignored because opening the temporary file then fails too and is
        // reported below.
        fs::create_directories(target.parent_path(), ignored);
    }
    const fs::path temporary = target.string() + ".tmp";
    {
        // The enclosing block closes the stream before the rename, which Windows can refuse while
        // the file is open.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << KeyManagement::KeyStoreToText(store);
        if (!out.flush()) {
            std::cerr << "keystore: cannot write " << temporary.string() << "\n";
            return false;
        }
    }
    std::error_code error;
    fs::rename(temporary, target, error);
    if (error) {
        std::cerr << "keystore: cannot replace " << asset << ": " << error.message() << "\n";
        return false;
    }
    return true;
}

}  // namespace

// Parses all options, then loads, changes, writes and lists, in that order. Exit codes are 0 for
// success or --help, 2 for bad arguments, unreadable values or an unknown name, 3 for an asset
// that does not parse and 4 for a failed write.
int main(int argc, char** argv) {
    std::string asset = std::string(SIZESHIFT_SOURCE_DIR) + "/content/KeyManagement/KeyManager.asset.json";
    std::vector<Assignment> assignments;
    std::vector<std::string> clears;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--asset" && hasValue) {
            asset = argv[++i];
        } else if (option == "--values" && hasValue) {
            if (!ReadValues(argv[++i], assignments)) {
                return 2;
            }
        } else if (option == "--set" && hasValue) {
            if (!SplitAssignment(argv[++i], "--set", assignments)) {
                return 2;
            }
        } else if (option == "--clear" && hasValue) {
            clears.emplace_back(argv[++i]);
        } else if (option == "--list") {
            list = true;
        } else {
            std::cerr << Usage << NameList() << "\n";
            return option == "--help" ? 0 : 2;
        }
    }

    std::unique_ptr<KeyManager> store;
    try {
        store = LoadStore(asset);
    } catch (const engine::ContentError& error) {
        std::cerr << "keystore: " << error.what() << "\n";
        return 3;
    }
    // Applied in the order given, so the last value for a name wins. An unknown name ends the run
    // before anything is written, even if earlier lines reported a value as set.
    for (const Assignment& assignment : assignments) {
        KeyManagement::Internal::SecureAssetString* slot = store->Slot(assignment.name);
        if (slot == nullptr) {
            std::cerr << "keystore: " << assignment.origin << ": unknown name '" << assignment.name
                      << "' (names: " << NameList() << ")\n";
            return 2;
        }
        slot->SetValue(assignment.value);
        std::cout << "keystore: set " << assignment.name << "\n";
    }
    // Clears come after all values, so --clear wins over --set for the same name wherever it
    // stands on the command line.
    for (const std::string& name : clears) {
        KeyManagement::Internal::SecureAssetString* slot = store->Slot(name);
        if (slot == nullptr) {
            std::cerr << "keystore: --clear: unknown name '" << name << "' (names: " << NameList() << ")\n";
            return 2;
        }
        slot->SetValue("");
        std::cout << "keystore: cleared " << name << "\n";
    }
    // With --list alone nothing is written, so looking never creates or rewrites the asset.
    if (!assignments.empty() || !clears.empty()) {
        if (!WriteStore(*store, asset)) {
            return 4;
        }
        std::cout << "keystore: wrote " << asset << "\n";
    }
    if (list) {
        for (const std::string& name : KeyManager::SlotNames()) {
            std::cout << name << ": " << (store->Slot(name)->Empty() ? "empty" : "set") << "\n";
        }
    }
    return 0;
}
