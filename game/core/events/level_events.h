/*
 * Each class here is one immutable message: the constructor fills const members, and listeners
 * share the same instance through a pointer to const. ListFields is the single place that names
 * the members for output. Members passed to Parameter reach both the tools' listing and the
 * analytics parameters, while members passed to Add reach the listing alone. A new member
 * therefore needs a constructor argument, a const field and an entry in ListFields, or it stays
 * out of the JSON.
 */
#pragma once
// The level bus events: start requests and starts, progress, finish with its result, the summary
// and transition phases, revive, score, combo and pause.

#include <cstdint>
#include <string_view>

#include "engine/core/enum_info.h"
#include "engine/core/math.h"
#include "game/core/event.h"

// LevelFinished lists this value by name through the reflection below, so Completed appears as
// "Completed" and not as 1. A new value belongs in the ENGINE_REFLECT_ENUM list as well.
enum class LevelResult : int32_t { Failed = 0, Completed = 1, Exited = 2 };
ENGINE_REFLECT_ENUM(LevelResult, Failed, Completed, Exited);

class LevelStartRequested final : public Cindrel::Event<LevelStartRequested> {
public:
    static constexpr std::string_view TypeName = "LevelStartRequested";
    explicit LevelStartRequested(int index) : Index(index) {}

    const int Index;

    // Add keeps the index out of analytics parameters; the class declares no AnalyticsEvent
    // either.
    static void ListFields(const LevelStartRequested& e, Cindrel::EventFields& fields) {
        fields.Add("Index", e.Index);
    }
};

class LevelStarted final : public Cindrel::Event<LevelStarted> {
public:
    static constexpr std::string_view TypeName = "LevelStarted";
    static constexpr bool AnalyticsEvent = true;
    LevelStarted(int levelIndex, int requiredProgress, float difficulty)
        : LevelIndex(levelIndex), RequiredProgress(requiredProgress), Difficulty(difficulty) {}

    const int LevelIndex;
    const int RequiredProgress;
    const float Difficulty;
    // The level number shown to the player, from 1.
    [[nodiscard]] int DisplayIndex() const { return LevelIndex + 1; }

    // With the analytics selection this yields LevelIndex alone; the other two appear just in the
    // full listing. DisplayIndex is not listed, so the level shown to the player as 5 is reported
    // as LevelIndex 4.
    static void ListFields(const LevelStarted& e, Cindrel::EventFields& fields) {
        fields.Parameter("LevelIndex", e.LevelIndex)
            .Add("RequiredProgress", e.RequiredProgress)
            .Add("Difficulty", e.Difficulty);
    }
};

// Total and target travel together, so a listener can work out the fraction without having kept
// LevelStarted. Both are ints: convert before dividing, since 30 / 120 is 0 while 30.0f / 120 is
// 0.25.
class LevelProgressAdded final : public Cindrel::Event<LevelProgressAdded> {
public:
    static constexpr std::string_view TypeName = "LevelProgressAdded";
    LevelProgressAdded(int progress, int totalProgress, int requiredProgress)
        : Progress(progress), TotalProgress(totalProgress), RequiredProgress(requiredProgress) {}

    const int Progress;  // the amount added
    const int TotalProgress;
    const int RequiredProgress;

    static void ListFields(const LevelProgressAdded& e, Cindrel::EventFields& fields) {
        fields.Add("Progress", e.Progress)
            .Add("TotalProgress", e.TotalProgress)
            .Add("RequiredProgress", e.RequiredProgress);
    }
};

class LevelFinished final : public Cindrel::Event<LevelFinished> {
public:
    static constexpr std::string_view TypeName = "LevelFinished";
    static constexpr bool AnalyticsEvent = true;
    LevelFinished(int levelIndex, ::LevelResult levelResult, int totalScore)
        : LevelIndex(levelIndex), LevelResult(levelResult), TotalScore(totalScore) {}

    const int LevelIndex;
    // The member has the same name as its type, so inside this class the enumeration must be
    // written ::LevelResult.
    const ::LevelResult LevelResult;
    const int TotalScore;
    // Adds 1 just as LevelStarted::DisplayIndex does; change both together, or a level would start
    // and finish under different numbers.
    [[nodiscard]] int DisplayIndex() const { return LevelIndex + 1; }

    // Every member is a Parameter, so the analytics parameters match the full listing except for
    // its leading "event" entry.
    static void ListFields(const LevelFinished& e, Cindrel::EventFields& fields) {
        fields.Parameter("LevelIndex", e.LevelIndex)
            .Parameter("LevelResult", e.LevelResult)
            .Parameter("TotalScore", e.TotalScore);
    }
};

class LevelSummaryStarted final : public Cindrel::Event<LevelSummaryStarted> {
public:
    static constexpr std::string_view TypeName = "LevelSummaryStarted";
    // With nothing listed, EventToJson returns an object holding just the "event" entry. The same
    // goes for the other classes here with an empty ListFields.
    static void ListFields(const LevelSummaryStarted&, Cindrel::EventFields&) {}
};

class LevelSummaryFinished final : public Cindrel::Event<LevelSummaryFinished> {
public:
    static constexpr std::string_view TypeName = "LevelSummaryFinished";
    static void ListFields(const LevelSummaryFinished&, Cindrel::EventFields&) {}
};

class LevelTransitionStarted final : public Cindrel::Event<LevelTransitionStarted> {
public:
    static constexpr std::string_view TypeName = "LevelTransitionStarted";
    static void ListFields(const LevelTransitionStarted&, Cindrel::EventFields&) {}
};

class LevelTransitionFinished final : public Cindrel::Event<LevelTransitionFinished> {
public:
    static constexpr std::string_view TypeName = "LevelTransitionFinished";
    static void ListFields(const LevelTransitionFinished&, Cindrel::EventFields&) {}
};

// Marked for analytics but without parameters: the event's occurrence is the whole message, and
// EventAnalyticsParameters returns an empty object for it.
class ReviveUsed final : public Cindrel::Event<ReviveUsed> {
public:
    static constexpr std::string_view TypeName = "ReviveUsed";
    static constexpr bool AnalyticsEvent = true;
    static void ListFields(const ReviveUsed&, Cindrel::EventFields&) {}
};

class ReviveDeclined final : public Cindrel::Event<ReviveDeclined> {
public:
    static constexpr std::string_view TypeName = "ReviveDeclined";
    static constexpr bool AnalyticsEvent = true;
    static void ListFields(const ReviveDeclined&, Cindrel::EventFields&) {}
};

class ScoreAdded final : public Cindrel::Event<ScoreAdded> {
public:
    static constexpr std::string_view TypeName = "ScoreAdded";
    ScoreAdded(int score, int totalScore, engine::Vector3 sourcePosition)
        : Score(score), TotalScore(totalScore), SourcePosition(sourcePosition) {}

    const int Score;  // may be negative
    const int TotalScore;
    const engine::Vector3 SourcePosition;  // where the score popped up, in world space

    // SourcePosition becomes an array of three numbers in x, y, z order, such as [1.0, 2.5, 0.0].
    static void ListFields(const ScoreAdded& e, Cindrel::EventFields& fields) {
        fields.Add("Score", e.Score).Add("TotalScore", e.TotalScore).Add("SourcePosition", e.SourcePosition);
    }
};

class ComboMultiplierChanged final : public Cindrel::Event<ComboMultiplierChanged> {
public:
    static constexpr std::string_view TypeName = "ComboMultiplierChanged";
    static constexpr bool AnalyticsEvent = true;
    explicit ComboMultiplierChanged(int comboMultiplier) : ComboMultiplier(comboMultiplier) {}

    const int ComboMultiplier;

    // Carries the new multiplier and not the previous one, so a listener that needs the size of
    // the change has to remember the last value.
    static void ListFields(const ComboMultiplierChanged& e, Cindrel::EventFields& fields) {
        fields.Parameter("ComboMultiplier", e.ComboMultiplier);
    }
};

// One class covers both pausing and resuming, so a listener must read IsPaused and not treat the
// event's arrival as a pause.
class PauseToggled final : public Cindrel::Event<PauseToggled> {
public:
    static constexpr std::string_view TypeName = "PauseToggled";
    explicit PauseToggled(bool isPaused) : IsPaused(isPaused) {}

    const bool IsPaused;

    static void ListFields(const PauseToggled& e, Cindrel::EventFields& fields) {
        fields.Add("IsPaused", e.IsPaused);
    }
};
