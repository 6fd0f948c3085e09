#pragma once
// The content folder and the design assets in it. Assets are loaded once by content path (a path
// relative to the content folder, such as "variables/UnlockCost.asset.json") and live for the
// process. JSON assets name their class in "$class"; templates and scenes are recognised by their
// ".template.json" and ".scene.json" endings; other kinds (images, sounds) have loaders
// registered by the modules that own them.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/scene/asset.h"

namespace engine {

class AssetDatabase {
public:
    // The content folder: set explicitly, or from $SIZESHIFT_CONTENT, or found next to the executable.
    static void SetContentRoot(const std::string& folder);
    [[nodiscard]] static const std::string& ContentRoot();
    // The absolute file of a content path. Throws ContentError for paths that leave the content folder.
    [[nodiscard]] static std::string FullPath(const std::string& contentPath);
    [[nodiscard]] static bool Exists(const std::string& contentPath);

    template <class T>
    static T* Load(const std::string& contentPath) {
        return static_cast<T*>(LoadTyped(contentPath, typeid(T), T::StaticClassName));
    }
    // Every asset of class T or a subclass anywhere under the content folder, in path order.
    template <class T>
    static std::vector<T*> LoadAll() {
        std::vector<T*> found;
        for (Asset* asset : LoadAllOfClass(T::StaticClassName)) {
            if (T* match = dynamic_cast<T*>(asset)) {
                found.push_back(match);
            }
        }
        return found;
    }

    static Asset* LoadTyped(const std::string& contentPath, const std::type_info& type, std::string_view typeName);
    static std::vector<Asset*> LoadAllOfClass(std::string_view className);

    // Text resources (localization sheets, for instance). Nullopt when the file does not exist.
    [[nodiscard]] static std::optional<std::string> ReadText(const std::string& contentPath);
    // Content paths of the files under a folder with the given ending, sorted.
    [[nodiscard]] static std::vector<std::string> ListFiles(const std::string& folder, std::string_view ending);

    using Loader = std::function<std::unique_ptr<Asset>(const std::string& contentPath, const std::string& fullPath)>;
    // A loader for assets of the given class whose files end with the given ending (".png").
    static void RegisterLoader(const std::type_info& type, std::string ending, Loader loader);
    // Adopts an asset made at run time (a generated texture) so that it lives like a loaded one.
    static Asset& Adopt(std::unique_ptr<Asset> asset, const std::string& contentPath);

    // Reads a loaded asset's file again into the same object, so every reference to it sees the new
    // content (live reload). The new text is checked whole first: on bad content it throws
    // ContentError and the asset keeps what it had. False when the asset was never loaded.
    static bool Reload(const std::string& contentPath);

    // Forget every loaded asset (tests only: references to them dangle afterwards).
    static void UnloadAllForTesting();
};

}  // namespace engine
