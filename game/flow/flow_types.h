#pragma once

// Registers the flow's component and asset classes with the type registry.
void RegisterFlowTypes();
