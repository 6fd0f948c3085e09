#pragma once

// Registers the feedback table and the feedback and vibration components with the type registry.
void RegisterFeedbackTypes();
