#pragma once

// Registers the crowd's components (men, registry, counter, holes, boards, joining) and those of
// the squads and battles with the type registry.
void RegisterCrowdTypes();
