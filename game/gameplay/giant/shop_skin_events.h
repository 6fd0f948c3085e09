#pragma once
// ShopBigChanged and ShopSmallChanged belong to the collection's events.

#include "game/collection/collection_events.h"
