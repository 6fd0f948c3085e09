#pragma once

// Registers the obstacles, level triggers, pick-ups, the finish and the scenery behaviours with
// the type registry.
void RegisterObstacleTypes();
