#pragma once
// A one-per-scene component found lazily: the first access searches the loaded scene, later
// accesses return the cached component until the engine destroys it (a scene reload, say), after
// which the next access searches again. Two candidates are refused, never chosen between.
//
//   class Game : public SceneSingleton<Game> { ENGINE_COMPONENT(Game) ... };
//   Game* game = Game::Instance();   // null when the scene has none

#include <stdexcept>
#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_manager.h"

template <class T>
class SceneSingleton : public engine::Component {
public:
    // Throws std::logic_error while the scene holds more than one active T; the cache is left as it was.
    [[nodiscard]] static T* Instance() {
        if (T* cached = instance.Get()) {
            return cached;
        }
        const auto found = engine::SceneManager::Active().template FindObjectsOfType<T>();
        if (found.size() > 1) {
            throw std::logic_error("There are " + std::to_string(found.size()) + " active " +
                                   std::string(T::StaticClassName) +
                                   " components in the scene; keep exactly one.");
        }
        instance = found.empty() ? nullptr : found.front();
        return instance.Get();
    }

private:
    static inline engine::Ref<T> instance;
};
