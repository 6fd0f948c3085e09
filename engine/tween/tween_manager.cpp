#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

std::vector<std::shared_ptr<detail::TweenCore>> tweens;
bool updating = false;

class UpdatingScope {
public:
    UpdatingScope() { updating = true; }
    ~UpdatingScope() { updating = false; }
    UpdatingScope(const UpdatingScope&) = delete;
    UpdatingScope& operator=(const UpdatingScope&) = delete;
};

// Drops ended tweens and those that moved into a sequence. Only outside an update, so that no
// callback being run is released.
void Compact() {
    std::erase_if(tweens, [](const std::shared_ptr<detail::TweenCore>& tween) {
        if (!tween->Active()) {
            tween->Release();
            return true;
        }
        return tween->Nested();
    });
}

}  // namespace

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    {
        UpdatingScope scope;
        // Indices, not iterators: callbacks may add tweens, which wait for the next update.
        const size_t count = tweens.size();
        for (size_t i = 0; i < count; ++i) {
            detail::TweenCore& tween = *tweens[i];
            if (!tween.Playing() || tween.Nested()) {
                continue;
            }
            const float delta = tween.RealTime() ? unscaledDelta : scaledDelta;
            tween.MoveTo(tween.Position() + std::max(delta, 0.0f), true);
        }
    }
    Compact();
}

void TweenManager::KillAll() {
    // By index: a tween's death may not add tweens, but stay safe if it ever does.
    for (size_t i = 0; i < tweens.size(); ++i) {
        tweens[i]->Die(false);
    }
    if (!updating) {
        Compact();
    }
}

int TweenManager::ActiveCount() {
    return static_cast<int>(std::count_if(
        tweens.begin(), tweens.end(), [](const auto& tween) { return tween->Active() && !tween->Nested(); }));
}

void TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) {
    if (tween) {
        tweens.push_back(std::move(tween));
    }
}

}  // namespace engine
