#pragma once
// A sequence: a timeline of tweens and callbacks. Items are kept in order of start time (items
// placed at the same time keep the order in which they were added); moving the playhead cuts the
// move at every item boundary it crosses, so callbacks and tweens run in timeline order and each
// tween sees exactly the time that reached it.

#include <memory>
#include <vector>

#include "engine/tween/tween_core.h"

namespace engine::detail {

class SequenceCore final : public TweenCore {
public:
    // Editing is possible until the sequence starts; a refused edit logs a warning.
    void Append(const std::shared_ptr<TweenCore>& tween);
    void Join(const std::shared_ptr<TweenCore>& tween);
    void Insert(float time, const std::shared_ptr<TweenCore>& tween);
    void AppendInterval(float seconds);
    void PrependInterval(float seconds);
    void AppendCallback(std::function<void()> callback);
    void InsertCallback(float time, std::function<void()> callback);

    void Release() override;

protected:
    [[nodiscard]] double LoopLength() const override { return length; }
    void Render(int pass, double from, double to, bool fresh, bool callbacks) override;
    [[nodiscard]] bool RendersEveryPass() const override { return true; }
    void Rewind() override;
    void ShowStart() override { Rewind(); }
    void OnDie() override;

private:
    struct Item {
        double start = 0.0;
        double length = 0.0;
        std::shared_ptr<TweenCore> tween;  // null for a callback
        std::function<void()> callback;
    };

    [[nodiscard]] bool CanEdit(std::string_view operation) const;
    [[nodiscard]] bool Adopt(const std::shared_ptr<TweenCore>& tween, std::string_view operation);
    void PlaceTween(double start, const std::shared_ptr<TweenCore>& tween);
    void Place(Item item);
    void PlayForward(double from, double to, bool fresh, bool callbacks);
    void PlaySpan(double from, double to, bool inclusive, bool callbacks);
    void PlayBackward(double from, double to, bool callbacks);

    std::vector<Item> items;
    double length = 0.0;
    double lastStart = 0.0;
};

}  // namespace engine::detail
