/*
 * Builds a timeline and plays it by moving its child tweens. Edits are checked first, then stored
 * so that items stay sorted by start and the length covers the latest end. During play the base
 * class calls Render, which sends the move forward in cut spans or backward in one step, and
 * children receive times measured from their own start. A child or callback may end the sequence
 * while it plays, so the playing loops test Active after each item.
 */
#include "engine/tween/sequence_core.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace engine::detail {

bool SequenceCore::CanEdit(std::string_view operation) const {
    if (CanConfigure()) {
        return true;
    }
    if (Active()) {
        Log::Warning("Sequence." + std::string(operation) +
                     " ignored: a sequence can only be edited before it starts and while it is not nested.");
    }
    return false;
}

// Checks that the tween can be taken and marks it as nested, after which its own SetPaused,
// Complete and Kill do nothing. The null test comes first because the later ones dereference the
// pointer.
bool SequenceCore::Adopt(const std::shared_ptr<TweenCore>& tween, std::string_view operation) {
    if (!CanEdit(operation)) {
        return false;
    }
    const char* problem = nullptr;
    if (!tween || !tween->Active()) {
        problem = "the tween is empty, completed or killed";
    } else if (tween.get() == this) {
        problem = "a sequence cannot contain itself";
    } else if (tween->Nested()) {
        problem = "the tween is already in a sequence";
    } else if (tween->Started()) {
        problem = "the tween has already started";
    }
    if (problem != nullptr) {
        Log::Warning("Sequence." + std::string(operation) + " ignored: " + problem + ".");
        return false;
    }
    // An endless tween would have an infinite FullLength and push the sequence's length to
    // infinity with it.
    if (tween->loops < 0) {
        Log::Warning("Sequence." + std::string(operation) +
                     ": an endless tween plays one pass inside a sequence.");
        tween->loops = 1;
    }
    tween->nested = true;
    // SetPaused refuses nested tweens, so a pause kept from before could not be lifted later.
    tween->paused = false;
    return true;
}

void SequenceCore::PlaceTween(double start, const std::shared_ptr<TweenCore>& tween) {
    // Join starts its tween here. Callbacks and intervals leave it alone: after a one-second tween
    // at 0 and an appended callback at 1, Join still places at 0.
    lastStart = start;
    Place({start, tween->FullLength(), tween, {}});
}

void SequenceCore::Place(Item item) {
    length = std::max(length, item.start + item.length);
    // upper_bound finds the first item that starts later, so an equal start goes after those
    // already there.
    const auto at = std::upper_bound(items.begin(), items.end(), item.start,
                                     [](double start, const Item& other) { return start < other.start; });
    items.insert(at, std::move(item));
}

void SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) {
    if (Adopt(tween, "Append")) {
        PlaceTween(length, tween);
    }
}

void SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) {
    if (Adopt(tween, "Join")) {
        PlaceTween(lastStart, tween);
    }
}

void SequenceCore::Insert(float time, const std::shared_ptr<TweenCore>& tween) {
    if (Adopt(tween, "Insert")) {
        PlaceTween(std::max(time, 0.0f), tween);
    }
}

void SequenceCore::AppendInterval(float seconds) {
    if (CanEdit("AppendInterval")) {
        length += std::max(seconds, 0.0f);
    }
}

void SequenceCore::PrependInterval(float seconds) {
    if (!CanEdit("PrependInterval")) {
        return;
    }
    // Shifting every item equally keeps the order, and moving lastStart too keeps a later Join
    // aligned with its partner.
    const double shift = std::max(seconds, 0.0f);
    for (Item& item : items) {
        item.start += shift;
    }
    length += shift;
    lastStart += shift;
}

void SequenceCore::AppendCallback(std::function<void()> callback) {
    if (CanEdit("AppendCallback")) {
        Place({length, 0.0, nullptr, std::move(callback)});
    }
}

void SequenceCore::InsertCallback(float time, std::function<void()> callback) {
    if (CanEdit("InsertCallback")) {
        Place({std::max(time, 0.0f), 0.0, nullptr, std::move(callback)});
    }
}

void SequenceCore::Render(int, double from, double to, bool fresh, bool callbacks) {
    if (to >= from) {
        PlayForward(from, to, fresh, callbacks);
    } else {
        PlayBackward(from, to, callbacks);
    }
}

// Cuts the move at each item start or tween end inside it. With tweens at 0 to 1 and 1 to 2, a
// move from 0.5 to 1.5 plays 0.5 to 1, then 1 to 1.5.
void SequenceCore::PlayForward(double from, double to, bool fresh, bool callbacks) {
    double t0 = from;
    bool inclusive = fresh;
    for (;;) {
        double t1 = to;
        for (const Item& item : items) {
            // Items are sorted by start, so no later one can cut the span any earlier.
            if (item.start >= t1) {
                break;
            }
            if (item.start > t0) {
                t1 = item.start;
                break;
            }
            const double end = item.start + item.length;
            if (item.tween && end > t0 && end < t1) {
                t1 = end;
            }
        }
        PlaySpan(t0, t1, inclusive, callbacks);
        if (!Active() || t1 >= to) {
            return;
        }
        t0 = t1;
        // Callbacks at this point ran at the end of the previous span; only the first span of a
        // fresh pass includes its own start.
        inclusive = false;
    }
}

void SequenceCore::PlaySpan(double from, double to, bool inclusive, bool callbacks) {
    for (Item& item : items) {
        if (item.start > to) {
            break;
        }
        if (item.tween) {
            TweenCore& tween = *item.tween;
            // A finished child is left alone until a rewind or backward move clears reachedEnd.
            if (tween.Active() && !tween.reachedEnd) {
                tween.MoveTo(std::min(to - item.start, item.length), callbacks);
            }
        } else if (callbacks && (item.start > from || (inclusive && item.start == from))) {
            Fire(item.callback, "sequence callback");
        }
        if (!Active()) {
            return;
        }
    }
}

// Runs the items in reverse order and skips callback items. A tween that began after the new
// playhead is clamped to its local 0: one at 1 to 2 goes there when the move is from 1.5 to 0.5.
void SequenceCore::PlayBackward(double from, double to, bool callbacks) {
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->tween || it->start >= from) {
            continue;
        }
        TweenCore& tween = *it->tween;
        const double local = std::clamp(to - it->start, 0.0, it->length);
        if (tween.Active() && tween.Started() && tween.Position() != local) {
            tween.MoveTo(local, callbacks);
        }
        if (!Active()) {
            return;
        }
    }
}

void SequenceCore::Rewind() {
    // Latest first, so that where items share a value the earliest one's start wins.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->tween) {
            it->tween->RewindForParent();
            if (!Active()) {
                return;
            }
        }
    }
}

// Children end together with the sequence, without their OnKill callbacks.
void SequenceCore::OnDie() {
    for (Item& item : items) {
        if (item.tween) {
            item.tween->Die(false);
        }
    }
}

void SequenceCore::Release() {
    TweenCore::Release();
    // Someone else may still hold a child, so dropping the pointer alone might not free its
    // callbacks.
    for (Item& item : items) {
        if (item.tween) {
            item.tween->Release();
        }
    }
    items.clear();
}

}  // namespace engine::detail
