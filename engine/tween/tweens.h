#pragma once
// Making tweens and sequences. A tween reads its start value from the getter when it starts (on
// its first update, after any delay) and writes every value through the setter; the default ease
// is OutQuad and the default time is scaled game time. Nothing starts or completes inside the
// call that builds it: a zero-length tween completes on the next TweenManager::Update.
//
//   Tweens::To([this] { return volume->Weight(); }, [this](float w) { volume->SetWeight(w); }, 0.0f, 0.25f)
//       .SetTarget(*this);
//
// Values: float, int, Vector2, Vector3, Vector4, Color and Quaternion (shortest-arc slerp).

#include <concepts>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/tween/sequence_core.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/value_tweener.h"

namespace engine {

template <class Getter>
using TweenValueOf = std::remove_cvref_t<std::invoke_result_t<Getter&>>;

class Tweens {
public:
    template <class Getter, class Setter>
    requires TweenValue<TweenValueOf<Getter>> && std::invocable < Setter&, const TweenValueOf<Getter>
    & > static TweenHandle To(Getter getter, Setter setter, const TweenValueOf<Getter>& endValue,
                              float duration) {
        using Tween = detail::ValueTweener<TweenValueOf<Getter>, Getter, Setter>;
        return Start(std::make_shared<Tween>(std::move(getter), std::move(setter), endValue, duration));
    }

    // From a given start value instead of the current one.
    template <TweenValue T, class Setter>
    requires std::invocable<Setter&, const T&>
    static TweenHandle FromTo(Setter setter, const T& startValue, const std::type_identity_t<T>& endValue,
                              float duration) {
        using Tween = detail::ValueTweener<T, detail::NoGetter, Setter>;
        auto tween = std::make_shared<Tween>(detail::NoGetter{}, std::move(setter), endValue, duration);
        tween->SetStart(startValue);
        return Start(std::move(tween));
    }

    // Along a path from the current value through the waypoints, at constant speed.
    // resolution: samples per segment that measure a curved path.
    template <class Getter, class Setter>
    requires std::same_as<TweenValueOf<Getter>, Vector3> && std::invocable<Setter&, const Vector3&>
    static TweenHandle Path(Getter getter, Setter setter, std::vector<Vector3> waypoints, float duration,
                            int resolution = 10, PathType type = PathType::CatmullRom) {
        using Tween = detail::PathTweener<Getter, Setter>;
        return Start(std::make_shared<Tween>(std::move(getter), std::move(setter), std::move(waypoints),
                                             duration, resolution, type));
    }

    [[nodiscard]] static SequenceHandle Sequence();

    // Hands a tween made elsewhere (a new kind of tween) to the manager.
    static TweenHandle Start(std::shared_ptr<detail::TweenCore> tween);
};

}  // namespace engine
