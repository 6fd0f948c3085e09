#pragma once

// Registers the drivers of the demonstration scenes (the widget gallery, the crowd test).
void RegisterDemoTypes();
