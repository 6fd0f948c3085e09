#pragma once

// Registers the giant, the obstacles, the crowd and the battle with the type registry.
void RegisterGameplayTypes();
