/*
 * Turns the audio players' calls into SoundReport values and passes them to the one listener.
 * Started remembers each voice with its clip and source. Stopped or SweepEnded later takes that
 * entry out and reports the stop, so a started voice gets one stop report, with the reason
 * "stopped" or "ended".
 */
#include "engine/audio/sound_report.h"

#include <map>

#include "engine/audio/audio_clip.h"

namespace engine {
namespace {

// Owns copies of the names, because the stop is reported later, when the caller's strings may no
// longer exist.
struct Kept {
    std::string clip;
    std::string source;
    bool looped = false;
};

struct ReportState {
    SoundReports::Listener listener;
    std::map<VoiceId, Kept> voices;  // started and not yet told stopped
};

ReportState& State() {
    static ReportState state;
    return state;
}

// The report only holds views into kept and why, so a listener that wants the text after its call
// returns must copy it.
void TellStop(const Kept& kept, std::string_view why) {
    SoundReport report;
    report.kind = SoundReport::Kind::Stop;
    report.clip = kept.clip;
    report.source = kept.source;
    report.looped = kept.looped;
    report.why = why;
    State().listener(report);
}

}  // namespace

void SoundReports::SetListener(Listener listener) {
    State().listener = std::move(listener);
    // Voices started under the previous listener are forgotten, so a new one gets no stop for a
    // start it never saw.
    State().voices.clear();
}

bool SoundReports::Active() {
    return static_cast<bool>(State().listener);
}

void SoundReports::Started(VoiceId voice, const AudioClip& clip, std::string_view source, bool looped,
                           float volume, bool muted, std::string_view why) {
    if (!Active() || voice == NoVoice) {
        return;
    }
    Kept& kept = State().voices[voice];
    kept = {clip.GetName(), std::string(source), looped};
    SoundReport report;
    report.kind = SoundReport::Kind::Start;
    report.clip = kept.clip;
    report.source = kept.source;
    report.looped = looped;
    report.volume = volume;
    report.muted = muted;
    report.why = why;
    State().listener(report);
}

void SoundReports::Stopped(VoiceId voice) {
    if (!Active()) {
        return;
    }
    auto found = State().voices.find(voice);
    // A voice that started while no listener was set, or whose stop was already told, has no entry
    // and is passed over.
    if (found == State().voices.end()) {
        return;
    }
    // Moved out first, since erasing destroys the entry that the report's views would point into.
    const Kept kept = std::move(found->second);
    State().voices.erase(found);
    TellStop(kept, "stopped");
}

void SoundReports::Changed(SoundReport::Kind kind, std::string_view source, float volume, bool muted,
                           std::string_view why) {
    if (!Active()) {
        return;
    }
    SoundReport report;
    report.kind = kind;
    report.source = source;
    report.volume = volume;
    report.muted = muted;
    report.why = why;
    State().listener(report);
}

void SoundReports::SweepEnded(const AudioDevice& device) {
    if (!Active()) {
        return;
    }
    auto& voices = State().voices;
    for (auto it = voices.begin(); it != voices.end();) {
        if (device.IsActive(it->first)) {
            ++it;
            continue;
        }
        const Kept kept = std::move(it->second);
        // Erasing from a map invalidates the erased iterator, so the walk goes on from the one
        // returned.
        it = voices.erase(it);
        TellStop(kept, "ended");
    }
}

}  // namespace engine
