#pragma once

// Registers the analytics components: the manager, the SDK sink and the global parameters.
void RegisterAnalyticsTypes();
