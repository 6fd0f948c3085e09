#pragma once

// Registers the camera rig of the run with the type registry.
void RegisterCameraTypes();
