#pragma once

// Registers the settings, policy-link, developer-tool, rating, social and toast classes with the
// engine's registry.
void RegisterSettingsScreenTypes();
