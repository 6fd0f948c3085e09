/*
 * Loads content files into assets, keeps each under its content path and hands out plain pointers
 * to them. A load checks the path and file, picks a registered loader or the JSON reader, runs
 * OnLoaded and only then caches the result; fields that name other assets come back into the same
 * load, and a stack of paths in progress catches cycles. Reloading changes the cached object in
 * place, so pointers held elsewhere stay valid. All of this rests on one process-wide database
 * that has no locking.
 */
#include "engine/scene/assets.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/content_error.h"
#include "engine/core/file_read.h"
#include "engine/core/json_check.h"
#include "engine/core/json_limits.h"
#include "engine/scene/content_json.h"
#include "engine/scene/reflect.h"
#include "engine/scene/template.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// The type is compared with the type asked for, not with what the file holds, and the ending with
// the end of the content path.
struct LoaderEntry {
    const std::type_info* type;
    std::string ending;
    AssetDatabase::Loader load;
};

struct Database {
    std::string root;
    // Owns the assets; the raw pointers given out live as long as their entry here.
    std::map<std::string, std::unique_ptr<Asset>> loaded;
    std::vector<std::string> loading;  // detects assets that reference themselves
    std::vector<LoaderEntry> loaders;
    // Empty until the first search by class lists the files, and emptied again when the list may
    // be out of date.
    std::optional<std::vector<std::string>> assetFiles;
};

// Built on first use, so a loader can be registered during static initialization whatever the
// order of source files.
Database& D() {
    static Database database;
    return database;
}

bool EndsWith(std::string_view text, std::string_view ending) {
    // The size test comes first because the subtraction would wrap around for a text shorter than
    // the ending.
    return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

// Content files larger than this are refused before they are read: no shipped file comes near it,
// and a sparse or runaway file must not take the machine's memory.
constexpr std::uintmax_t MaxContentFileBytes = 256u << 20;

// The environment variable wins, then folders upward from the executable, then the source folder
// if built in, then the working directory. The first and last are returned without checking that
// they exist, so a wrong folder shows up only when a file is loaded.
std::string FindContentRoot() {
    if (const char* env = std::getenv("SIZESHIFT_CONTENT"); env != nullptr && *env != '\0') {
        std::error_code error;
        const fs::path canonical = fs::weakly_canonical(env, error);
        return error ? std::string(env) : canonical.string();
    }
    std::error_code error;
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        // For an executable in /opt/game/bin this looks in /opt/game/bin, /opt/game and /opt, and
        // stops before the root folder.
        for (fs::path at = exe.parent_path(); !at.empty() && at != at.root_path(); at = at.parent_path()) {
            if (fs::is_directory(at / "content")) {
                return (at / "content").string();
            }
            if (fs::is_directory(at / "share" / "sizeshift" / "content")) {
                return (at / "share" / "sizeshift" / "content").string();
            }
        }
    }
#ifdef SIZESHIFT_SOURCE_DIR
    if (fs::is_directory(fs::path(SIZESHIFT_SOURCE_DIR) / "content")) {
        return (fs::path(SIZESHIFT_SOURCE_DIR) / "content").string();
    }
#endif
    return (fs::current_path() / "content").string();
}

std::string StemOf(const std::string& contentPath) {
    std::string name = fs::path(contentPath).filename().string();
    // Cuts at the first dot, not the last, so "levels/One.scene.json" gives "One".
    const size_t dot = name.find('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

nlohmann::json ReadJson(const std::string& contentPath) {
    auto text = AssetDatabase::ReadText(contentPath);
    if (!text) {
        throw ContentError(contentPath, "", "", "the file does not exist");
    }
    return ParseContentJson(contentPath, *text);
}

// The result has no path or name yet and OnLoaded has not run; the caller does both. Templates and
// scenes are recognised by file ending alone, all others by the class they name.
std::unique_ptr<Asset> AssetFromJson(const std::string& contentPath, nlohmann::json data) {
    if (EndsWith(contentPath, ".template.json") || EndsWith(contentPath, ".scene.json")) {
        auto asset = std::make_unique<Template>();
        asset->SetData(std::move(data), contentPath);
        return asset;
    }
    if (!data.is_object() || !data.contains("$class") || !data["$class"].is_string()) {
        throw ContentError(contentPath, "", "$class", "an asset file names its class in \"$class\"");
    }
    const std::string className = data["$class"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Get().Find(className);
    // The kind check is what makes the cast to Asset below valid, since the factory returns a
    // plain Object.
    if (type == nullptr || type->kind != TypeKind::Asset) {
        throw ContentError(contentPath, "", "$class", "unknown asset class '" + className + "'");
    }
    if (!type->create) {
        throw ContentError(contentPath, "", "$class", "'" + className + "' is abstract; name a concrete class");
    }
    std::unique_ptr<Object> object = type->create();
    auto asset = std::unique_ptr<Asset>(static_cast<Asset*>(object.release()));
    ReadContext context;
    context.file = contentPath;
    // Reading fields can load the assets they name, so this may re-enter the database before this
    // asset is cached.
    ReadFields(*asset, *type, data, context, {"$class"});
    return asset;
}

// Every file-system failure (a name too long, a loop of symbolic links, a folder in the file's
// place) is bad content naming the file, never an exception of another kind.
void CheckReadable(const std::string& contentPath, const std::string& full) {
    std::error_code error;
    const fs::file_status status = fs::status(full, error);
    // A missing file can set the error code as well, so it is tested first to get its own message.
    if (status.type() == fs::file_type::not_found) {
        throw ContentError(contentPath, "", "", "the file does not exist (looked in " + AssetDatabase::ContentRoot() + ")");
    }
    if (error) {
        throw ContentError(contentPath, "", "", "the file cannot be read: " + error.message());
    }
    if (status.type() != fs::file_type::regular) {
        throw ContentError(contentPath, "", "", "not a regular file (a folder or a device stands at its name)");
    }
    const std::uintmax_t size = fs::file_size(full, error);
    if (error) {
        throw ContentError(contentPath, "", "", "the file cannot be read: " + error.message());
    }
    // A file of exactly 268435456 bytes still passes. The shift by 20 turns the limit into the 256
    // MiB shown in the message.
    if (size > MaxContentFileBytes) {
        throw ContentError(contentPath, "", "",
                           "the file holds " + std::to_string(size) + " bytes; content files are at most " +
                               std::to_string(MaxContentFileBytes >> 20) + " MiB");
    }
}

std::unique_ptr<Asset> LoadJsonAsset(const std::string& contentPath, const std::string& fullPath) {
    (void)fullPath;
    // A template is checked now and parsed when first used: the main scene names every level, and
    // parsing all of them at start was most of the launch. Broken JSON still fails here, with the
    // parse's own message. A scene is parsed at once.
    if (EndsWith(contentPath, ".template.json")) {
        auto text = AssetDatabase::ReadText(contentPath);
        if (!text) {
            throw ContentError(contentPath, "", "", "the file does not exist");
        }
        // The full parse runs only when the quick checks have doubts, and only for the error it
        // throws. If it succeeds the text is accepted and the parsed value is dropped.
        if (FindTooDeepJson(*text) || !IsPlainlyGoodJson(*text)) {
            (void)ParseContentJson(contentPath, *text);
        }
        auto asset = std::make_unique<Template>();
        asset->SetText(std::move(*text), contentPath);
        return asset;
    }
    return AssetFromJson(contentPath, ReadJson(contentPath));
}

}  // namespace

// Assets already loaded stay cached under their paths; only the file list is forgotten.
void AssetDatabase::SetContentRoot(const std::string& folder) {
    std::error_code error;
    const fs::path canonical = fs::weakly_canonical(folder, error);
    D().root = error ? folder : canonical.string();
    D().assetFiles.reset();
}

const std::string& AssetDatabase::ContentRoot() {
    Database& d = D();
    // An empty root means it has not been looked for yet, so setting one before the first use
    // skips the search.
    if (d.root.empty()) {
        d.root = FindContentRoot();
    }
    return d.root;
}

std::string AssetDatabase::FullPath(const std::string& contentPath) {
    const fs::path relative(contentPath);
    // Joining an absolute path to the root would discard the root, so it is refused here.
    if (contentPath.empty() || relative.is_absolute()) {
        throw ContentError(contentPath, "", "", "content paths are relative to the content folder");
    }
    for (const auto& part : relative) {
        // Whole path parts are compared: "a..b.json" is accepted, while "levels/../x.json" is
        // refused even though it would end up inside the folder.
        if (part == "..") {
            throw ContentError(contentPath, "", "", "content paths may not leave the content folder ('..')");
        }
    }
    return (fs::path(ContentRoot()) / relative).string();
}

bool AssetDatabase::Exists(const std::string& contentPath) {
    try {
        std::error_code error;
        return fs::is_regular_file(FullPath(contentPath), error);
    } catch (const ContentError&) {
        // A path that breaks the rules counts as not existing instead of throwing.
        return false;
    }
}

// Returns the cached asset or loads it, and throws ContentError when that fails or the type does
// not fit. The database keeps ownership.
Asset* AssetDatabase::LoadTyped(const std::string& contentPath, const std::type_info& type, std::string_view typeName) {
    Database& d = D();
    auto found = d.loaded.find(contentPath);
    Asset* asset = found != d.loaded.end() ? found->second.get() : nullptr;
    if (asset == nullptr) {
        // If A names B and B names A, the stack holds A and B when A is asked for again. A is not
        // cached yet, so without this test the two would load each other without end.
        if (std::find(d.loading.begin(), d.loading.end(), contentPath) != d.loading.end()) {
            throw ContentError(contentPath, "", "", "the asset refers to itself through its fields");
        }
        const std::string full = FullPath(contentPath);
        CheckReadable(contentPath, full);
        d.loading.push_back(contentPath);
        std::unique_ptr<Asset> made;
        try {
            for (const LoaderEntry& loader : d.loaders) {
                // The requested type must match exactly, and the first registered match is used. A
                // loader that returns null leaves the file to the JSON reader below.
                if (*loader.type == type && EndsWith(contentPath, loader.ending)) {
                    made = loader.load(contentPath, full);
                    break;
                }
            }
            if (!made) {
                if (!EndsWith(contentPath, ".json")) {
                    throw ContentError(contentPath, "", "", "no loader reads " + std::string(typeName) + " from this kind of file");
                }
                made = LoadJsonAsset(contentPath, full);
            }
        } catch (...) {
            // The stack is unwound on failure too, otherwise the next attempt would be reported as
            // a cycle.
            d.loading.pop_back();
            throw;
        }
        d.loading.pop_back();
        made->path = contentPath;
        made->name = StemOf(contentPath);
        // Cached only once OnLoaded accepted it, so a failing asset fails on every load.
        d.loading.push_back(contentPath);
        // The path is on the stack again here because OnLoaded may load further assets, and one of
        // those could lead back to this one.
        try {
            made->OnLoaded();
        } catch (...) {
            d.loading.pop_back();
            throw;
        }
        d.loading.pop_back();
        asset = made.get();
        d.loaded[contentPath] = std::move(made);
    }
    // Taking typeid of a reference gives the object's actual class rather than Asset.
    const Object& object = *asset;
    const TypeInfo* actual = TypeRegistry::Get().Find(typeid(object));
    const TypeInfo* expected = TypeRegistry::Get().Find(type);
    // The exact type passes even when unregistered; a derived class passes only if both types are
    // in the registry. The check also covers cached assets, so a file first loaded as one type can
    // still be refused as another.
    const bool matches = typeid(object) == type ||
                         (actual != nullptr && expected != nullptr && TypeRegistry::Get().IsA(actual->name, expected->name));
    if (!matches) {
        throw ContentError(contentPath, "", "",
                           "expected a " + std::string(typeName) + " asset, but the file holds a " +
                               std::string(asset->ClassName()));
    }
    return asset;
}

// Finds assets of the class or of one derived from it, in path order because the listing is
// sorted. Files are filtered by text, then by parsed class, and only the matches are loaded; a
// match with bad fields throws.
std::vector<Asset*> AssetDatabase::LoadAllOfClass(std::string_view className) {
    Database& d = D();
    if (!d.assetFiles) {
        d.assetFiles = ListFiles("", ".asset.json");
    }
    // A file can hold one of these classes only if it spells one of their names in quotes (or
    // escapes characters, which only a parse can read): the others are not parsed at all.
    std::vector<std::string> quotedNames;
    for (const TypeInfo* type : TypeRegistry::Get().All()) {
        if (TypeRegistry::Get().IsA(type->name, className)) {
            quotedNames.push_back('"' + type->name + '"');
        }
    }
    std::vector<Asset*> found;
    for (const std::string& path : *d.assetFiles) {
        auto text = ReadText(path);
        if (!text) {
            continue;
        }
        const bool mayHold = text->find('\\') != std::string::npos ||
                             std::any_of(quotedNames.begin(), quotedNames.end(), [&text](const std::string& name) {
                                 return text->find(name) != std::string::npos;
                             });
        if (!mayHold) {
            continue;
        }
        // Only the class is needed to decide; a broken unrelated asset is not this search's error.
        if (FindTooDeepJson(*text)) {
            continue;
        }
        // With exceptions turned off, broken JSON comes back as a discarded value, which the next
        // test skips.
        nlohmann::json data = nlohmann::json::parse(*text, nullptr, false);
        if (data.is_discarded() || !data.is_object() || !data.contains("$class") || !data["$class"].is_string()) {
            continue;
        }
        const std::string assetClass = data["$class"].get<std::string>();
        if (!TypeRegistry::Get().IsA(assetClass, className)) {
            continue;
        }
        const TypeInfo* type = TypeRegistry::Get().Find(assetClass);
        if (type == nullptr || type->type == nullptr) {
            continue;
        }
        found.push_back(LoadTyped(path, *type->type, type->name));
    }
    return found;
}

// Gives nothing for a file that is missing, not regular, too large or unreadable, but still throws
// when the path itself breaks the rules.
std::optional<std::string> AssetDatabase::ReadText(const std::string& contentPath) {
    const std::string full = FullPath(contentPath);
    std::error_code error;
    // A failed size query returns the largest possible number, so it is refused by the limit as
    // well as by the error test.
    if (!fs::is_regular_file(full, error) || fs::file_size(full, error) > MaxContentFileBytes || error) {
        return std::nullopt;
    }
    std::string why;
    // The limit is passed on because the file can change between the check and the read.
    return ReadRegularFile(full, MaxContentFileBytes, why);
}

std::vector<std::string> AssetDatabase::ListFiles(const std::string& folder, std::string_view ending) {
    std::vector<std::string> files;
    const fs::path root(ContentRoot());
    // An empty folder name means the whole content folder; it is handled here because FullPath
    // refuses empty paths.
    const fs::path start = folder.empty() ? root : fs::path(FullPath(folder));
    std::error_code error;
    if (!fs::is_directory(start, error)) {
        return files;
    }
    for (auto it = fs::recursive_directory_iterator(start, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        std::error_code entryError;
        if (it->is_regular_file(entryError) && EndsWith(it->path().filename().string(), ending)) {
            // The walk builds its paths under the root, so a lexical cut is enough; fs::relative
            // would resolve every path through the file system.
            files.push_back(it->path().lexically_relative(root).generic_string());
        }
    }
    // Directory order depends on the file system; sorting makes the result the same everywhere.
    std::sort(files.begin(), files.end());
    return files;
}

void AssetDatabase::RegisterLoader(const std::type_info& type, std::string ending, Loader loader) {
    D().loaders.push_back({&type, std::move(ending), std::move(loader)});
}

// Stores an asset built in code as if it had been loaded from the path; it must not be null.
// OnLoaded is not called, and an asset already at that path is destroyed, which leaves pointers to
// it dangling.
Asset& AssetDatabase::Adopt(std::unique_ptr<Asset> asset, const std::string& contentPath) {
    Asset& adopted = *asset;
    adopted.path = contentPath;
    adopted.name = StemOf(contentPath);
    D().loaded[contentPath] = std::move(asset);
    return adopted;
}

// Returns false when the path is not loaded, since the next load will read the new file anyway.
// Bad content throws.
bool AssetDatabase::Reload(const std::string& contentPath) {
    Database& d = D();
    const auto found = d.loaded.find(contentPath);
    if (found == d.loaded.end()) {
        return false;
    }
    d.assetFiles.reset();
    Asset& current = *found->second;
    if (!EndsWith(contentPath, ".json")) {
        throw ContentError(contentPath, "", "", "only JSON content reloads while the game runs: restart to see this file");
    }
    // The new text is read into a fresh object first: bad content fails there and leaves the
    // loaded asset as it was.
    const nlohmann::json data = ReadJson(contentPath);
    std::unique_ptr<Asset> fresh = AssetFromJson(contentPath, data);
    // A template takes over the new content as a whole instead of reading fields. It is validated
    // before the swap, so a failure leaves the old one in use.
    if (auto* loadedTemplate = dynamic_cast<Template*>(&current)) {
        auto& newer = static_cast<Template&>(*fresh);
        if (newer.IsScene() || loadedTemplate->IsScene()) {
            throw ContentError(contentPath, "", "", "a scene file is read at start: restart to see the change");
        }
        newer.Validate();
        loadedTemplate->Replace(newer);
        return true;
    }
    // An object cannot change its class in place, and replacing it would break the pointers others
    // hold.
    if (std::string_view(fresh->ClassName()) != current.ClassName()) {
        throw ContentError(contentPath, "", "$class",
                           "the class changed from " + std::string(current.ClassName()) + ": restart to load it");
    }
    fresh->path = contentPath;
    fresh->name = StemOf(contentPath);
    // A trial run: if OnLoaded rejects the new values it throws here, before the shared object is
    // touched.
    fresh->OnLoaded();
    // Read again into the object everyone holds; it cannot fail where the fresh read passed.
    ReadContext context;
    context.file = contentPath;
    ReadFields(current, *TypeRegistry::Get().Find(data["$class"].get<std::string>()), data, context, {"$class"});
    current.OnLoaded();
    return true;
}

// Every asset pointer handed out before becomes invalid. The content root and the registered
// loaders stay.
void AssetDatabase::UnloadAllForTesting() {
    D().loaded.clear();
    D().assetFiles.reset();
}

Asset* LoadAssetForField(const std::string& path, const std::type_info& type, std::string_view typeName,
                         ReadContext& context) {
    try {
        return AssetDatabase::LoadTyped(path, type, typeName);
    } catch (const ContentError& error) {
        // A problem with the named file itself is reported through the context of the file that
        // refers to it; an error about a different file already names its place and is passed on
        // unchanged.
        if (error.File() == path) {
            context.Fail(std::string(typeName) + " '" + path + "': " + error.Problem());
        }
        throw;
    }
}

}  // namespace engine
