#pragma once
// ShopBigChanged and ShopSmallChanged belong to the collection's events.

#include "game/core/events/collection_events.h"
