#pragma once

// Registers the post-processing feature asset and the component that hands it to the renderer.
void RegisterRenderingTypes();
