#pragma once

// Registers the giant's components (movement, steering, size, skins, gates, physics reactions and
// animation) with the type registry.
void RegisterGiantTypes();
