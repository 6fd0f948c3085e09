#pragma once

namespace engine {

// Registers every UI class with its fields, the PNG sprite and font loaders, the event system
// (before Update) and the UI drawing (in the render phase). Call once at start-up; calling it
// again does nothing new.
void RegisterUiTypes();

}  // namespace engine
