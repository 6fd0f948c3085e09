#pragma once
// Whether this device has somewhere to play sound: a sound card on the desktop (without one the
// sound libraries only print noise), always in the browser (Web Audio).

namespace engine {

[[nodiscard]] bool SoundOutputAvailable();

}  // namespace engine
