#pragma once

// Registers Collectible and the collection assets with the type registry.
void RegisterCollectionTypes();
