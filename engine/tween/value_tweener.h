/*
 * Startup fixes the end points or the path once, and Apply then turns eased progress into a value
 * for the setter. An exception from a getter or setter is caught and handed to Fail, which ends
 * the tween.
 */
#pragma once
// Tweens of one value through a getter and a setter, and along a path. The callables are kept in
// the tween itself, so a tween costs one allocation when it is made and none while it runs.

#include <optional>
#include <utility>
#include <vector>

#include "engine/tween/tween_core.h"
#include "engine/tween/tween_path.h"
#include "engine/tween/tween_values.h"

namespace engine::detail {

// Stands in for the getter of a tween whose start value is given.
struct NoGetter {};

template <TweenValue T, class Getter, class Setter>
class ValueTweener final : public Tweener {
public:
    using Traits = TweenTraits<T>;

    ValueTweener(Getter get, Setter set, const T& endValue, float duration)
        : Tweener(duration), getter(std::move(get)), setter(std::move(set)), endGiven(endValue) {}

    // Call before the tween starts, because Startup derives end and change from start. With
    // NoGetter, start stays T{} unless it is set here.
    void SetStart(const T& value) {
        start = value;
        hasStart = true;
    }

    void Release() override {
        Tweener::Release();
        // Destroys the callables and their captures even while a handle still holds the tween.
        // Apply dereferences the setter unchecked, so nothing may render afterwards.
        getter.reset();
        setter.reset();
    }

protected:
    void Startup() override {
        // Decided at compile time, since NoGetter cannot be called.
        if constexpr (!std::is_same_v<Getter, NoGetter>) {
            if (!hasStart) {
                try {
                    start = (*getter)();
                } catch (...) {
                    Fail("tween getter");
                    return;
                }
            }
        }
        end = Relative() ? Traits::Add(start, endGiven) : endGiven;
        // Taken after end is resolved, so it is the real step of one pass for relative and
        // absolute tweens alike.
        change = Traits::Difference(end, start);
    }

    void Apply(int pass, float eased) override {
        T from = start;
        T to = end;
        if (Incremental() && pass > 0) {
            // From 0 to 10, pass 2 has offset 20 and runs from 20 to 30.
            const T offset = Traits::Repeat(change, pass);
            from = Traits::Add(start, offset);
            to = Traits::Add(end, offset);
        }
        try {
            (*setter)(Traits::Lerp(from, to, eased));
        } catch (...) {
            Fail("tween setter");
        }
    }

private:
    std::optional<Getter> getter;
    std::optional<Setter> setter;
    T endGiven;
    T start{};
    T end{};
    T change{};
    bool hasStart = false;
};

template <class Getter, class Setter>
class PathTweener final : public Tweener {
public:
    PathTweener(Getter get, Setter set, std::vector<Vector3> points, float duration, int pathResolution,
                PathType pathType)
        : Tweener(duration),
          getter(std::move(get)),
          setter(std::move(set)),
          waypoints(std::move(points)),
          resolution(pathResolution),
          type(pathType) {}

    void Release() override {
        Tweener::Release();
        getter.reset();
        setter.reset();
    }

protected:
    void Startup() override {
        Vector3 start;
        try {
            start = (*getter)();
        } catch (...) {
            Fail("tween getter");
            return;
        }
        std::vector<Vector3> points;
        points.reserve(waypoints.size() + 1);
        points.push_back(start);
        for (const Vector3& point : waypoints) {
            // Relative waypoints are offsets from the start, not from each other: start x = 1 with
            // waypoints 2 and 5 visits 3 and 6. Without waypoints the path is the start point
            // alone.
            points.push_back(Relative() ? start + point : point);
        }
        path = TweenPath(std::move(points), type, resolution);
        // The path now holds its own points and Startup runs once, so this memory can go.
        waypoints.clear();
        waypoints.shrink_to_fit();
    }

    void Apply(int pass, float eased) override {
        // Evaluate clamps progress, so an overshooting ease stops at the path's ends here, unlike
        // in ValueTweener.
        Vector3 value = path.Evaluate(eased);
        if (Incremental() && pass > 0 && !path.Points().empty()) {
            // Shifts by the straight offset from first to last point: a path from x = 0 to 4 is
            // moved by 8 in pass 2, starting where pass 1 ended.
            value += (path.Points().back() - path.Points().front()) * static_cast<float>(pass);
        }
        try {
            (*setter)(value);
        } catch (...) {
            Fail("tween setter");
        }
    }

private:
    std::optional<Getter> getter;
    std::optional<Setter> setter;
    std::vector<Vector3> waypoints;
    TweenPath path;
    int resolution;
    PathType type;
};

}  // namespace engine::detail
