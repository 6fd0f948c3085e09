#pragma once

namespace sdk {

// Registers the stand-in's screens (the ad and the mediation debugger) with the engine's registry.
// The stand-in calls it before it builds a screen; calling it again does nothing new.
void RegisterAdMediationTypes();

}  // namespace sdk
