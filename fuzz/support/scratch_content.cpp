/*
 * Gives a fuzzing process its own temporary content folder, fills it with fixtures and writes each
 * input there as files that the asset database can load. PrepareScratchContent comes first, since
 * the other file functions build their paths from the folder it stores in Root. LinkRealContent
 * may then add links to real content. Each run starts with BeginRun or BeginBundleRun, which empty
 * the scene and the asset database before they write the input; the fixtures stay on disk between
 * runs.
 */
#include "fuzz/support/scratch_content.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>

#include "engine/core/log.h"
#include "engine/scene/assets.h"
#include "engine/scene/scene_manager.h"
#include "fuzz/support/probes.h"

namespace fuzzing {
namespace {

namespace fs = std::filesystem;

// The path is empty until PrepareScratchContent sets it, and until then a content path would
// resolve against the working directory.
fs::path& Root() {
    static fs::path root;
    return root;
}

void Write(const std::string& contentPath, std::string_view text) {
    // The content path must be relative: joining an absolute path would drop the root and write
    // outside the folder.
    const fs::path file = Root() / contentPath;
    fs::create_directories(file.parent_path());
    // Binary mode keeps the input's bytes unchanged, and truncation removes the tail of a longer
    // file from an earlier run.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Content that fuzzed files can reach by path. Cycles back to the input are deliberate.
const std::pair<const char*, const char*> Fixtures[] = {
    {"assets/plain.asset.json",
     R"({"$class": "ProbeAsset", "number": 1.5, "count": 2, "label": "plain", "size": "Big",
         "tint": "#FF8000", "curve": [[0, 0], [1, 1, 0, 0]]})"},
    {"assets/derived.asset.json",
     R"({"$class": "DerivedProbeAsset", "other": "assets/plain.asset.json", "extra": [1, 2.5],
         "assets": ["assets/plain.asset.json"]})"},
    {"assets/leaf_part.asset.json",
     R"({"$class": "ProbeAsset", "prefab": "templates/leaf.template.json",
         "target": "templates/leaf.template.json#Arm"})"},
    {"loops/self.asset.json", R"({"$class": "ProbeAsset", "other": "loops/self.asset.json"})"},
    {"assets/to_input.asset.json", R"({"$class": "ProbeAsset", "other": "fuzz/input.asset.json"})"},
    {"loops/input_part.asset.json",
     R"({"$class": "ProbeAsset", "target": "fuzz/input.template.json#Child"})"},
    {"assets/broken.asset.json", R"({"$class": "ProbeAsset", "number": )"},
    {"assets/nameless.asset.json", R"({"number": 1})"},
    {"templates/leaf.template.json",
     R"({"name": "Leaf", "components": [{"type": "Probe", "number": 1, "target": "Arm", "items": ["Arm", ""],
         "partners": [""], "mark": "Arm"}],
         "children": [{"name": "Arm", "position": [0, 1, 0],
                       "components": [{"type": "Probe", "labels": ["a"]},
                                      {"type": "ProbeMark", "note": "n"}]}]})"},
    {"templates/wrap.template.json",
     R"({"name": "Wrap", "children": [{"template": "templates/leaf.template.json", "name": "Inner",
         "overrides": [{"path": "Arm", "component": "Probe", "fields": {"number": 3}}]}]})"},
    {"templates/uses_input_asset.template.json",
     R"({"name": "User", "components": [{"type": "Probe", "asset": "fuzz/input.asset.json"}],
         "children": [{"name": "Child"}]})"},
    {"templates/loop.template.json",
     R"({"name": "Loop", "children": [{"template": "fuzz/input.template.json"}]})"},
    {"templates/broken.template.json", R"({"name": "Broken", "children": [)"},
    {"templates/scene_like.template.json", R"({"objects": [{"name": "A"}]})"},
    {"Localization/Base.txt",
     "Key\tEnglish\tGerman\nPlay\tPlay\tSpielen\nLevelFormat\tLevel {0}\tLevel {0}\n"
     "Praise\t[\"Great!\", \"Awesome!\"]\t[\"Super!\"]\n"},
};

}  // namespace

void PrepareScratchContent() {
    // Under $TMPDIR, which scripts/fuzz points at the run's folder: a crash skips the clean-up at exit.
    std::string pattern = (fs::temp_directory_path() / "sizeshift-fuzz-XXXXXX").string();
    // mkdtemp creates the folder and replaces the X characters in place, so it needs the string's
    // writable buffer, and the finished name is read back from pattern.
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        std::abort();
    }
    Root() = pattern;
    for (const auto& [path, text] : Fixtures) {
        Write(path, text);
    }
    // The handler asks Root for the path because atexit takes a plain function, which a lambda can
    // become only without captures. The assignment above constructed the static path before this
    // registration, so it is destroyed after the handler has run. Symbolic links are removed as
    // links; the real content behind them stays.
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(Root(), ignored);
    });
    engine::Log::SetEchoToStderr(false);
    RegisterProbeTypes();
    engine::AssetDatabase::SetContentRoot(Root().string());
}

void LinkRealContent(std::initializer_list<const char*> folders) {
    const fs::path content = fs::path(SIZESHIFT_SOURCE_DIR) / "content";
    for (const char* folder : folders) {
        std::error_code error;
        if (!fs::is_directory(content / folder)) {
            continue;
        }
        // One link serves for the whole folder when the scratch folder has none of that name. A
        // folder that runs write into must therefore exist before this point, or the writes would
        // pass through the link into the real content.
        if (!fs::is_directory(Root() / folder)) {
            fs::create_directory_symlink(content / folder, Root() / folder, error);
            continue;
        }
        // A folder the fixtures use too (templates/): the real entries beside the fixtures.
        for (const fs::directory_entry& entry : fs::directory_iterator(content / folder, error)) {
            std::error_code ignored;
            // Where a fixture already has the name, creating the link fails and the ignored error
            // leaves the fixture in place.
            fs::create_symlink(entry.path(), Root() / folder / entry.path().filename(), ignored);
        }
    }
}

void BeginRun(const std::string& inputPath, const uint8_t* data, size_t size) {
    // Components such as Probe hold plain pointers to assets, so the scene is emptied before the
    // assets are unloaded.
    engine::SceneManager::Reset("Fuzz");
    engine::AssetDatabase::UnloadAllForTesting();
    Write(inputPath, std::string_view(reinterpret_cast<const char*>(data), size));
}

// Part 0 with ".template.json" gives the same path as InputTemplate; part 2 with ".asset.json"
// gives fuzz/part2.asset.json.
std::string BundlePart(int index, const char* ending) {
    return index == 0 ? std::string("fuzz/input") + ending : "fuzz/part" + std::to_string(index) + ending;
}

int BeginBundleRun(const uint8_t* data, size_t size) {
    engine::SceneManager::Reset("Fuzz");
    engine::AssetDatabase::UnloadAllForTesting();
    std::error_code ignored;
    // The number of parts differs between runs. Without this, a part 3 left by a longer bundle
    // could still be loaded, and the result would depend on the runs before.
    fs::remove_all(Root() / "fuzz", ignored);
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    int parts = 0;
    while (parts < MaxBundleParts) {
        // For "{A}\n%%\n{B}" the cut is 3, part 0 is "{A}" and the rest starts at 3 + 4 = 7 with
        // "{B}". Without a separator the whole rest is the part, so empty input still writes one
        // empty file. Text after the last allowed part is dropped.
        const size_t cut = rest.find("\n%%\n");
        const std::string_view part = rest.substr(0, cut);
        Write(BundlePart(parts, ".template.json"), part);
        if (parts > 0) {
            Write(BundlePart(parts, ".asset.json"), part);
        }
        ++parts;
        if (cut == std::string_view::npos) {
            break;
        }
        rest = rest.substr(cut + 4);
    }
    return parts;
}

void Explain(const std::exception& error) {
    // The environment is read once, at the first call; any value counts, even an empty one.
    static const bool verbose = std::getenv("SIZESHIFT_FUZZ_VERBOSE") != nullptr;
    if (verbose) {
        std::fprintf(stderr, "rejected: %s\n", error.what());
    }
}

// abort ends the process at once, which libFuzzer treats as a crash, so the input is kept.
void Violation(const std::string& what) {
    std::fprintf(stderr, "invariant violated: %s\n", what.c_str());
    std::abort();
}

}  // namespace fuzzing
