/*
 * Hands out voice slots and ids and decides which voice gives way. Choose only picks an index;
 * Assign fills that slot and Release empties it, while Find turns an id back into an index.
 */
#include "engine/audio/voice_pool.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"

namespace engine {

namespace {

// The counter is shared by all pools and does not go back when a slot is freed, so a stale id does
// not find the slot's next voice.
VoiceId NewVoiceId() {
    static VoiceId next = NoVoice + 1;
    return next++;
}

}  // namespace

VoiceParams ClampVoiceParams(const VoiceParams& params) {
    VoiceParams clamped = params;
    clamped.gain = std::clamp(params.gain, 0.0f, 1.0f);
    clamped.pitch = std::clamp(params.pitch, AudioDevice::MinPitch, AudioDevice::MaxPitch);
    return clamped;
}

// At least one slot exists, so Choose can always return a valid index.
VoicePool::VoicePool(int capacity) : slots(static_cast<size_t>(std::max(1, capacity))) {}

int VoicePool::Choose() const {
    int oldest = -1;
    int oldestLooping = -1;
    for (int i = 0; i < Capacity(); ++i) {
        const VoiceSlot& slot = (*this)[i];
        if (!slot.InUse()) {
            return i;
        }
        // One-shot voices give way before looping ones. With orders 3 (looping), 5 and 7 the voice
        // with 5 goes, although the loop is older.
        int& best = slot.params.loop ? oldestLooping : oldest;
        if (best < 0 || slot.order < (*this)[best].order) {
            best = i;
        }
    }
    return oldest >= 0 ? oldest : oldestLooping;
}

VoiceId VoicePool::Assign(int index, const AudioClip& clip, const VoiceParams& params) {
    VoiceSlot& slot = (*this)[index];
    slot.id = NewVoiceId();
    slot.clip = &clip;
    slot.clipLife = clip.GetLife();
    slot.params = ClampVoiceParams(params);
    slot.paused = false;
    slot.order = nextOrder++;
    return slot.id;
}

void VoicePool::Release(int index) {
    (*this)[index] = VoiceSlot{};
}

int VoicePool::Find(VoiceId voice) const {
    if (voice == NoVoice) {
        return -1;
    }
    for (int i = 0; i < Capacity(); ++i) {
        if ((*this)[i].id == voice) {
            return i;
        }
    }
    return -1;
}

std::vector<int> VoicePool::InUseOldestFirst() const {
    std::vector<int> used;
    for (int i = 0; i < Capacity(); ++i) {
        if ((*this)[i].InUse()) {
            used.push_back(i);
        }
    }
    std::sort(used.begin(), used.end(), [this](int a, int b) { return (*this)[a].order < (*this)[b].order; });
    return used;
}

}  // namespace engine
