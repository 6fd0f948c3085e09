/*
 * Keeps a gallery of widgets moving. Start gives counters and progress bars their first values,
 * and Update calls Step once per interval, which toggles one panel and moves every counter and bar
 * on to its next value. Empty lists and null references are passed over.
 */
#include "game/demo/gallery_driver.h"

#include "engine/scene/reflect.h"
#include "engine/time/time.h"
#include "game/ui/kit/counter.h"
#include "game/ui/kit/panel.h"
#include "game/ui/kit/progress_bar.h"

void GalleryDriver::Reflect(engine::TypeBuilder<GalleryDriver>& type) {
    type.Field("panels", &GalleryDriver::panels)
        .Field("counters", &GalleryDriver::counters)
        .Field("progressBars", &GalleryDriver::progressBars)
        .Field("counterValues", &GalleryDriver::counterValues)
        .Field("progressValues", &GalleryDriver::progressValues)
        .Field("interval", &GalleryDriver::interval);
}

void GalleryDriver::Start() {
    // One flag per panel, indexed by Step; all start false, so a panel's first turn shows it.
    shown.assign(panels.size(), false);
    if (!counterValues.empty()) {
        for (size_t i = 0; i < counters.size(); ++i) {
            if (Counter* counter = counters[i].Get()) {
                // Values repeat when there are fewer than counters: five counters with three
                // values take 0, 1, 2, 0, 1.
                counter->Initialize(counterValues[i % counterValues.size()]);
            }
        }
    }
    if (!progressValues.empty()) {
        for (size_t i = 0; i < progressBars.size(); ++i) {
            if (ProgressBar* bar = progressBars[i].Get()) {
                bar->Initialize(progressValues[i % progressValues.size()]);
            }
        }
    }
}

void GalleryDriver::Update() {
    elapsed += engine::Time::DeltaTime();
    if (interval > 0.0f && elapsed >= interval) {
        // Subtracting keeps the surplus time, so steps do not drift: at interval 2, an elapsed 2.1
        // leaves 0.1.
        elapsed -= interval;
        Step();
    }
}

void GalleryDriver::Step() {
    ++steps;
    if (!panels.empty()) {
        // With three panels, steps 1 to 3 pick panels 0 to 2, and step 4 returns to panel 0 and
        // flips it back.
        const size_t index = static_cast<size_t>(steps - 1) % panels.size();
        if (Panel* panel = panels[index].Get()) {
            shown[index] = !shown[index];
            if (shown[index]) {
                panel->Show(true);
            } else {
                panel->Hide(true);
            }
        }
    }
    if (!counterValues.empty()) {
        for (size_t i = 0; i < counters.size(); ++i) {
            if (Counter* counter = counters[i].Get()) {
                // Adding steps shifts each counter along the list: at step 1, counter 0 moves from
                // value 0, set in Start, to value 1.
                counter->Set(counterValues[(static_cast<size_t>(steps) + i) % counterValues.size()]);
            }
        }
    }
    if (!progressValues.empty()) {
        for (size_t i = 0; i < progressBars.size(); ++i) {
            if (ProgressBar* bar = progressBars[i].Get()) {
                bar->Set(progressValues[(static_cast<size_t>(steps) + i) % progressValues.size()]);
            }
        }
    }
}
