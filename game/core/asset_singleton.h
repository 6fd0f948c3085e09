#pragma once
// A design asset found lazily in the content folder: the first access loads every asset of class T
// (subclasses included) from the whole tree, later accesses return the cached one. Two candidates
// are refused, never chosen between; with none, the next access searches again.
//
//   class DesignSetup : public AssetSingleton<DesignSetup> { ENGINE_ASSET(DesignSetup) ... };

#include <stdexcept>
#include <string>

#include "engine/core/object.h"
#include "engine/scene/asset.h"
#include "engine/scene/assets.h"

template <class T>
class AssetSingleton : public engine::Asset {
public:
    // Throws std::logic_error while the content holds more than one asset of class T.
    [[nodiscard]] static T* Instance() {
        if (T* cached = instance.Get()) {
            return cached;
        }
        const auto found = engine::AssetDatabase::LoadAll<T>();
        if (found.size() > 1) {
            std::string paths;
            for (const T* asset : found) {
                paths += (paths.empty() ? "" : ", ") + asset->Path();
            }
            throw std::logic_error("There are " + std::to_string(found.size()) + " " +
                                   std::string(T::StaticClassName) + " assets (" + paths +
                                   "); keep exactly one.");
        }
        instance = found.empty() ? nullptr : found.front();
        return instance.Get();
    }

private:
    static inline engine::Ref<T> instance;
};
