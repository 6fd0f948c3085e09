#pragma once

// Registers the touch and swipe input with the type registry.
void RegisterInputTypes();
