#pragma once

// Registers the event sounds, the music, the ambient sound and the named sound effects.
void RegisterSoundTypes();
