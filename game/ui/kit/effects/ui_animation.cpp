/*
 * Keeps the playing flag and, at start, calls the virtual Play or Stop, so an override runs there
 * too and must call the base to update the flag.
 */
#include "game/ui/kit/effects/ui_animation.h"

#include "engine/scene/reflect.h"

void UIAnimation::Reflect(engine::TypeBuilder<UIAnimation>& type) {
    type.Field("autoPlay", &UIAnimation::autoPlay);
}

void UIAnimation::Start() {
    if (autoPlay) {
        Play();
    } else {
        Stop();
    }
}

void UIAnimation::Play() {
    isPlaying = true;
}

void UIAnimation::Stop() {
    isPlaying = false;
}
