#pragma once

// Registers the sounds, music, feedback and vibrations with the type registry.
void RegisterGameAudioTypes();
