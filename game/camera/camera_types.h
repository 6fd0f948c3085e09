#pragma once

// Registers the camera components with the engine's registry.
void RegisterCameraTypes();
