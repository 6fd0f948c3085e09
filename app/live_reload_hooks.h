#pragma once
// What the game does on a live reload (--watch): replay the level from its start with the new
// content, or show why a file did not reload.

#include "app/content_reload.h"

namespace sizeshift {

ContentReloadHooks GameContentReloadHooks();

}  // namespace sizeshift
