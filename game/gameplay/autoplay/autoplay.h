#pragma once
// The autoplay bot: it plays the game through the same input a player gives, taps on the named
// buttons of the screens and a finger dragged over the track. It accepts the policy, presses play,
// reads the level ahead of the giant, asks for the size each obstacle wants early enough with the
// HUD buttons, steers through gates, toward food of its size and off fall zones, swipes up when
// the crowd walks into a pit or an enemy giant's step, and goes on through whatever screens follow.

#include <optional>
#include <string>

namespace autoplay {

enum class Mode {
    Win,
    // A wrong size at the first obstacle that decides the level; the rest as in Win.
    Wrong,
};

enum class ReviveChoice { Decline, WithAd, WithCurrency };

struct Settings {
    Mode mode = Mode::Win;
    ReviveChoice revive = ReviveChoice::Decline;
};

// Starts the bot as a frame system that runs before each frame's components; it plays the active
// scene, whichever that is, until stopped.
void Start(const Settings& settings);
void Stop();
[[nodiscard]] bool Running();
// Why the bot gave up, once it has: a shown screen lacks a button it presses. It stays put from
// then on.
[[nodiscard]] std::optional<std::string> Failure();

}  // namespace autoplay
