/*
 * Supplies the two reactions to a live reload. Changed content restarts the active scene at normal
 * speed, after the text sheets are read again if one of them changed. A failed file puts its error
 * on a banner in the running scene, which otherwise plays on.
 */
#include "app/live_reload_hooks.h"

#include "engine/core/content_error.h"
#include "engine/core/log.h"
#include "engine/scene/assets.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/template.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "game/localization/localization_manager.h"

namespace sizeshift {
namespace {

constexpr const char* BannerTemplate = "templates/ui/ContentErrorBanner.template.json";
// The name a spawned banner is found by; it has to match the name that instantiating the template
// gives the object, or each error would add another banner.
constexpr const char* BannerName = "ContentErrorBanner(Clone)";

void ReplayWithNewContent(const std::vector<std::string>& reloaded) {
    for (const std::string& path : reloaded) {
        if (path.starts_with("Localization/")) {
            // One call reads the sheets again, so the first match is enough however many of them
            // changed.
            LocalizationManager::ReloadSheets();
            break;
        }
    }
    // The scene again from its start: the level of the saved index is spawned anew from the
    // reloaded templates, and a slow motion or pause of the interrupted run does not carry over.
    engine::Time::SetTimeScale(1.0f);
    // Comes last, so the restarted scene begins with the new sheets and the normal time scale.
    engine::SceneManager::Reload();
}

// A banner that is already up is used again, so a second error replaces the first text instead of
// stacking a new banner over it.
void ShowContentError(const std::string& error) {
    engine::Scene& scene = engine::SceneManager::Active();
    engine::GameObject* banner = scene.Find(BannerName);
    // The banner is content too and may be the very file that is broken; its own content error is
    // then only logged.
    try {
        if (banner == nullptr) {
            banner = &engine::Instantiate(*engine::AssetDatabase::Load<engine::Template>(BannerTemplate));
        }
    } catch (const engine::ContentError& bannerError) {
        engine::Log::Error(std::string("Live reload: no banner to show the error on: ") + bannerError.what());
        return;
    }
    // Looked up by path for a new banner and an old one alike; if the template has no such child
    // or the child has no Text, the message is left out.
    if (engine::GameObject* message = scene.Find(std::string(BannerName) + "/Strip/Message")) {
        if (auto* text = message->GetComponent<engine::ui::Text>()) {
            text->SetText("Content error, the game keeps the last good content:\n" + error);
        }
    }
}

}  // namespace

ContentReloadHooks GameContentReloadHooks() {
    ContentReloadHooks hooks;
    hooks.reloaded = &ReplayWithNewContent;
    hooks.failed = &ShowContentError;
    return hooks;
}

}  // namespace sizeshift
