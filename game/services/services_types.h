#pragma once

// Registers the ad controller and placement, the ad messages, the fake ads, the ad buttons, the key
// store and the SDK starters (and the ad SDK's own screens) with the engine's registry.
void RegisterServicesTypes();
