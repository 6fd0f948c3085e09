#pragma once

// Registers the skins' model with the type registry.
void RegisterCollectionTypes();
