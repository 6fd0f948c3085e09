#pragma once

#include <cstdint>
#include <string_view>

#include "game/core/event.h"
#include "game/core/event_fields.h"

// The player submitted a rating through the rating panel; reported to analytics, heard by no one.
class RatingSubmitted final : public Cindrel::Event<RatingSubmitted> {
public:
    static constexpr std::string_view TypeName = "RatingSubmitted";
    static constexpr bool AnalyticsEvent = true;
    explicit RatingSubmitted(int32_t rating) : Rating(rating) {}

    // Stars chosen, 0 when none was.
    const int32_t Rating;

    static void ListFields(const RatingSubmitted& e, Cindrel::EventFields& fields) {
        fields.Parameter("Rating", e.Rating);
    }
};
