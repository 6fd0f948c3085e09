/*
 * Keeps one active scene and swaps it for another, either at once or when a queued request is
 * processed. A swap tells the unloading listeners, clears the old scene, installs a new one and
 * tells the loaded listeners; for a file, its objects are built after that. The static methods
 * share one lazily created state object and take no lock. A listener must not register another of
 * its kind while being called, since push_back could invalidate the running loop.
 */
#include "engine/scene/scene_manager.h"

#include <optional>
#include <vector>

#include "engine/core/content_error.h"
#include "engine/core/log.h"
#include "engine/scene/assets.h"
#include "engine/scene/template.h"

namespace engine {
namespace {

struct ManagerState {
    std::unique_ptr<Scene> active;
    // No value means no request; an empty string is a request too, and ends in Reset.
    std::optional<std::string> pending;
    std::vector<std::function<void(Scene&)>> loaded;
    std::vector<std::function<void(Scene&)>> unloading;
};

// Never destroyed: a scene torn down during process exit would reach registries already gone.
ManagerState& M() {
    static ManagerState* state = new ManagerState;
    return *state;
}

// Takes the file name up to its first dot: "levels/intro.scene.json" gives "intro". Without a
// slash, npos + 1 wraps to 0 and the search starts from the whole path.
std::string SceneName(const std::string& path) {
    std::string name = path.substr(path.find_last_of('/') + 1);
    const size_t dot = name.find('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

void DropActive() {
    ManagerState& m = M();
    if (m.active) {
        for (auto& listener : m.unloading) {
            listener(*m.active);
        }
        // The scene is still the active one here, so code that calls Active() during the clearing
        // gets this scene instead of creating a new one.
        m.active->Clear();
        m.active.reset();
    }
}

}  // namespace

Scene& SceneManager::Active() {
    ManagerState& m = M();
    if (!m.active) {
        m.active = std::make_unique<Scene>("Untitled");
    }
    return *m.active;
}

bool SceneManager::HasActive() { return static_cast<bool>(M().active); }

void SceneManager::LoadNow(const std::string& contentPath) {
    ManagerState& m = M();
    DropActive();
    m.active = std::make_unique<Scene>(SceneName(contentPath), contentPath);
    Template* file = AssetDatabase::Load<Template>(contentPath);
    if (!file->IsScene()) {
        throw ContentError(contentPath, "", "", "this is a template, not a scene file ({ \"objects\": [ ... ] })");
    }
    for (auto& listener : m.loaded) {
        listener(*m.active);
    }
    LoadSceneObjects(*m.active, *file);
}

void SceneManager::Load(const std::string& contentPath) { M().pending = contentPath; }

void SceneManager::Reload() {
    ManagerState& m = M();
    m.pending = m.active ? m.active->Path() : std::string();
}

bool SceneManager::LoadPending() { return M().pending.has_value(); }

bool SceneManager::ProcessPendingLoad() {
    ManagerState& m = M();
    if (!m.pending) {
        return true;
    }
    const std::string path = *m.pending;
    // Cleared before loading, so a load requested meanwhile stays queued for the next call and a
    // failed one is not retried.
    m.pending.reset();
    if (path.empty()) {
        Reset();
        return true;
    }
    try {
        LoadNow(path);
        return true;
    } catch (const ContentError& error) {
        Log::Error(std::string("Could not load the scene: ") + error.what());
        return false;
    }
}

void SceneManager::Reset(std::string name) {
    ManagerState& m = M();
    DropActive();
    m.pending.reset();
    m.active = std::make_unique<Scene>(std::move(name));
    for (auto& listener : m.loaded) {
        listener(*m.active);
    }
}

void SceneManager::AddLoadedListener(std::function<void(Scene&)> listener) { M().loaded.push_back(std::move(listener)); }

void SceneManager::AddUnloadingListener(std::function<void(Scene&)> listener) {
    M().unloading.push_back(std::move(listener));
}

}  // namespace engine
