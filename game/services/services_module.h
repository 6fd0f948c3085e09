#pragma once

// Registers analytics, ads, purchases, the key store and the SDK start-up with the type registry.
void RegisterServicesTypes();
