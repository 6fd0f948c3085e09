#pragma once
// A private content folder for one fuzzing process: a few fixture files that fuzzed content may
// nest or refer to (some of them refer back to the input), and the input file of each run.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <string>

namespace fuzzing {

// Content path of the input file of each kind of target.
inline constexpr const char* InputTemplate = "fuzz/input.template.json";
inline constexpr const char* InputScene = "fuzz/input.scene.json";
inline constexpr const char* InputAsset = "fuzz/input.asset.json";
inline constexpr const char* InputSheet = "Localization/Fuzz.txt";  // merged with Localization/Base.txt

// Makes the folder with its fixtures, registers the probe types, points the asset database at the
// folder and silences the log. Call once, from LLVMFuzzerInitialize; the folder goes at exit.
void PrepareScratchContent();

// Makes folders of the game's content folder visible in the scratch folder under the same names;
// in a folder the fixtures also use, each real entry is linked beside them.
void LinkRealContent(std::initializer_list<const char*> folders);

// Starts a run alike every time: an empty scene, no asset loaded, the input file holding data.
void BeginRun(const std::string& inputPath, const uint8_t* data, size_t size);

// A run whose input is several files: the parts of the input between lines "%%" are the files
// fuzz/input.template.json (the first), then fuzz/part1.template.json, fuzz/part2... (each also as
// fuzz/partN.asset.json), so that fuzzed templates can hold each other: chains, fan-outs, loops.
// Returns how many parts were written.
int BeginBundleRun(const uint8_t* data, size_t size);
inline constexpr int MaxBundleParts = 32;
[[nodiscard]] std::string BundlePart(int index, const char* ending);

// Prints why an input was rejected when SIZESHIFT_FUZZ_VERBOSE is set: a check that the seeds
// meant to be valid are.
void Explain(const std::exception& error);

// Aborts the fuzzing run with a message: an invariant of a loader does not hold.
[[noreturn]] void Violation(const std::string& what);

}  // namespace fuzzing
