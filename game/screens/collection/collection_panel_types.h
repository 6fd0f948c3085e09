#pragma once

// Registers the collection screen's components (panel, sections, slots, tabs, preview generator,
// random unlock buttons, shop notification) with the type registry.
void RegisterCollectionScreenTypes();
