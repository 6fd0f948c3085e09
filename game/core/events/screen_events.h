#pragma once
// Bus events of the screens around the home screen: going back home, the requests that open the
// settings and developer screens (the home screen hides on each; the collection screen's request
// is one of the collection's events), and the accepted privacy policy.

#include <string_view>

#include "game/core/events/collection_events.h"
#include "game/core/event.h"

// The back button outside a level: every screen opened from home closes, home shows.
class BackToHomeRequested final : public Cindrel::Event<BackToHomeRequested> {
public:
    static constexpr std::string_view TypeName = "BackToHomeRequested";
    static void ListFields(const BackToHomeRequested&, Cindrel::EventFields&) {}
};

class SettingsPanelRequested final : public Cindrel::Event<SettingsPanelRequested> {
public:
    static constexpr std::string_view TypeName = "SettingsPanelRequested";
    static void ListFields(const SettingsPanelRequested&, Cindrel::EventFields&) {}
};

class DeveloperPanelRequested final : public Cindrel::Event<DeveloperPanelRequested> {
public:
    static constexpr std::string_view TypeName = "DeveloperPanelRequested";
    static void ListFields(const DeveloperPanelRequested&, Cindrel::EventFields&) {}
};

class PolicyAccepted final : public Cindrel::Event<PolicyAccepted> {
public:
    static constexpr std::string_view TypeName = "PolicyAccepted";
    static void ListFields(const PolicyAccepted&, Cindrel::EventFields&) {}
};
