/*
 * Reads and writes feedback table entries as JSON and exposes the list to the engine's reflection.
 * The codec hands each member to the codec of its own type and keeps the context's field path in
 * step, so a failure names the member that caused it.
 */
#include "game/audio/feedback_placement_data.h"

#include "engine/audio/audio_clip.h"
#include "engine/scene/reflection.h"

// A table entry is written as { "feedbackEventType": "WallHit", "vibrationType": "HeavyImpact",
// "audioClip": "sounds/wall_hit.wav" }; the clip may be left out or null.
template <>
struct engine::FieldCodec<FeedbackEventData> {
    static std::string Name() { return "feedback entry"; }
    static void Read(const nlohmann::json& j, FeedbackEventData& entry, ReadContext& c) {
        if (!j.is_object()) {
            c.Fail(
                "expected a feedback entry { \"feedbackEventType\": ..., \"vibrationType\": ..., "
                "\"audioClip\": ... }"
                ", found " +
                std::string(JsonTypeName(j)));
        }
        // The path is extended for each member and put back after the loop: entry path X becomes
        // X.audioClip while the clip is read. Without the reset, the check for a missing moment
        // below would blame the last member.
        const std::string field = c.field;
        for (const auto& [key, value] : j.items()) {
            c.field = field + "." + key;
            if (key == "feedbackEventType") {
                FieldCodec<FeedbackEventData::FeedbackEventType>::Read(value, entry.feedbackEventType, c);
            } else if (key == "vibrationType") {
                FieldCodec<VibrationType>::Read(value, entry.vibrationType, c);
            } else if (key == "audioClip") {
                FieldCodec<AudioClip*>::Read(value, entry.audioClip, c);
            } else {
                c.Fail("unknown member; a feedback entry has feedbackEventType, vibrationType and audioClip");
            }
        }
        c.field = field;
        // The moment is required because a fresh entry defaults to UiButtonClicked, so an omitted
        // one would tie the feedback to button clicks. An omitted vibrationType keeps the entry's
        // value, None by default.
        if (!j.contains("feedbackEventType")) {
            c.Fail("the feedback entry names no feedbackEventType");
        }
    }
    static void Write(const FeedbackEventData& entry, nlohmann::json& out) {
        out = nlohmann::json::object();
        FieldCodec<FeedbackEventData::FeedbackEventType>::Write(entry.feedbackEventType,
                                                                out["feedbackEventType"]);
        FieldCodec<VibrationType>::Write(entry.vibrationType, out["vibrationType"]);
        FieldCodec<AudioClip*>::Write(entry.audioClip, out["audioClip"]);
    }
};

void FeedbackPlacementData::Reflect(engine::TypeBuilder<FeedbackPlacementData>& type) {
    type.Field("feedbacks", &FeedbackPlacementData::feedbacks);
}
