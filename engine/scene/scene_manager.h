#pragma once
// The loaded scene. Loading a scene file replaces the current scene; a load asked for during a
// frame happens at the end of that frame, after destruction, like common engines.

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/scene.h"

namespace engine {

class SceneManager {
public:
    // The loaded scene; an empty one is made on first use when nothing was loaded.
    [[nodiscard]] static Scene& Active();
    [[nodiscard]] static bool HasActive();

    // Loads now: the current scene is destroyed first. Throws ContentError on bad content (the
    // current scene is then already gone and an empty scene is active).
    static void LoadNow(const std::string& contentPath);
    // Asks for a load at the end of the frame.
    static void Load(const std::string& contentPath);
    static void Reload();
    [[nodiscard]] static bool LoadPending();
    // Carries out a pending load; called by the main loop after destruction. Returns false and
    // logs when the scene could not be loaded.
    static bool ProcessPendingLoad();

    // Replaces the active scene by an empty one (tests, shutdown).
    static void Reset(std::string name = "Untitled");

    // Called after every load, before the scene's first frame (the physics world and others
    // attach here).
    static void AddLoadedListener(std::function<void(Scene&)> listener);
    // Called before a scene is destroyed.
    static void AddUnloadingListener(std::function<void(Scene&)> listener);
};

}  // namespace engine
