#pragma once

// Registers every screen and its widgets, and the click methods content may bind with the type registry.
void RegisterScreenTypes();
