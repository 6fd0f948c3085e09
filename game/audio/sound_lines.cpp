/*
 * Installs a listener that turns each sound report into one JSON object, with members chosen by
 * the report's kind, and writes it as a game time line.
 */
#include "game/audio/sound_lines.h"

#include <cmath>
#include <string>

#include "engine/audio/sound_report.h"
#include "game/core/game_time_line.h"

namespace game {
namespace {

const char* KindName(engine::SoundReport::Kind kind) {
    switch (kind) {
        case engine::SoundReport::Kind::Start:
            return "start";
        case engine::SoundReport::Kind::Stop:
            return "stop";
        case engine::SoundReport::Kind::Mute:
            return "mute";
        case engine::SoundReport::Kind::Volume:
            return "volume";
    }
    return "?";
}

// Three decimals hide float noise: 0.45f widens to about 0.44999999, which times 1000 rounds to
// 450 and gives 0.45.
double Rounded(float value) {
    return std::round(static_cast<double>(value) * 1000.0) / 1000.0;
}

}  // namespace

void PrintSounds(std::ostream* out) {
    if (out == nullptr) {
        engine::SoundReports::SetListener({});
        return;
    }
    // The lambda holds the raw stream pointer, so the stream must outlive the listener;
    // PrintSounds with null takes it off.
    engine::SoundReports::SetListener([out](const engine::SoundReport& report) {
        using Kind = engine::SoundReport::Kind;
        // Ordered, so members print as they are added. A stop carries no volume or mute state, and
        // a mute or volume change carries no clip or loop flag.
        nlohmann::ordered_json line = nlohmann::ordered_json::object();
        line["sound"] = KindName(report.kind);
        if (report.kind == Kind::Start || report.kind == Kind::Stop) {
            line["clip"] = std::string(report.clip);
        }
        line["source"] = std::string(report.source);
        if (report.kind == Kind::Start || report.kind == Kind::Stop) {
            line["looped"] = report.looped;
        }
        if (report.kind != Kind::Stop) {
            line["volume"] = Rounded(report.volume);
            line["muted"] = report.muted;
        }
        if (!report.why.empty()) {
            line["why"] = std::string(report.why);
        }
        Cindrel::WriteGameTimeLine(*out, std::move(line));
    });
}

}  // namespace game
