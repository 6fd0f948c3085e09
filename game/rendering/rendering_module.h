#pragma once

// Registers the post-processing feature asset, the component that hands it to the renderer and the level's
// sky and fog with the type registry.
void RegisterRenderingTypes();
