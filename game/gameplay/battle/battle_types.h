#pragma once

// Registers the squads', the enemy giants' and the battles' components with the type registry.
void RegisterBattleTypes();
