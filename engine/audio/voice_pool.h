#pragma once
// The voice bookkeeping both backends share: which slot plays which clip, in which order the
// voices started, and which one gives way when all are busy.

#include <cstdint>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/object.h"

namespace engine {

// Gain in [0, 1], pitch in the device's range.
[[nodiscard]] VoiceParams ClampVoiceParams(const VoiceParams& params);

struct VoiceSlot {
    VoiceId id = NoVoice;  // NoVoice while the slot is free
    const AudioClip* clip = nullptr;
    Life clipLife;
    VoiceParams params;
    bool paused = false;
    uint64_t order = 0;

    [[nodiscard]] bool InUse() const { return id != NoVoice; }
    [[nodiscard]] bool ClipAlive() const { return clipLife.Alive(); }
};

class VoicePool {
public:
    explicit VoicePool(int capacity);

    [[nodiscard]] int Capacity() const { return static_cast<int>(slots.size()); }
    // A free slot, or else the slot whose voice should give way. The caller silences that
    // voice before it calls Assign.
    [[nodiscard]] int Choose() const;
    VoiceId Assign(int index, const AudioClip& clip, const VoiceParams& params);
    void Release(int index);
    // The slot of an active voice, or -1.
    [[nodiscard]] int Find(VoiceId voice) const;
    // Slots in use, oldest voice first.
    [[nodiscard]] std::vector<int> InUseOldestFirst() const;

    VoiceSlot& operator[](int index) { return slots[static_cast<size_t>(index)]; }
    const VoiceSlot& operator[](int index) const { return slots[static_cast<size_t>(index)]; }

private:
    std::vector<VoiceSlot> slots;
    uint64_t nextOrder = 1;
};

}  // namespace engine
