#pragma once

namespace engine {

// Registers the audio components and the ".wav" clip loader, adds the per-frame audio update
// (after LateUpdate, in real time) and the reset of the sound output between tests.
// Opening a real output is separate: AudioSystem::Open, by the platform at start-up.
void RegisterAudioTypes();

}  // namespace engine
