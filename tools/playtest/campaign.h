#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "bot.h"
#include "engine/core/event.h"

namespace playtest {

/// What the campaign does in a frame: nothing, tap a named control, or steer the stick.
struct CampaignMove {
    enum class Kind { Wait, Tap, Steer };
    Kind kind = Kind::Wait;
    std::string control;   // Tap: the object name of the control
    glm::vec2 axis{0.0f};  // Steer: the deflection
};

/// Plays level after level as a player does, through whatever screens the game shows between them: the bot plays a
/// level (declining offers), and on the screens that follow it taps the buttons a player would to go on (claim a
/// free skin, otherwise "no thanks"; Next after a win, Replay after a loss; Play on Home; Decline, Close or Back on
/// other screens, so it goes on from wherever it finds the game). It hears each level's end from the level's own
/// message. It ends on the result screen of its last win.
class Campaign {
public:
    static constexpr int kMostTries = 5;          // losses of one level before the campaign gives up
    static constexpr double kLevelSeconds = 600;  // the most one level may take from its start to its end
    static constexpr double kStillSeconds = 60;   // the most the screens may stay unchanged between levels
    static constexpr double kTapPause = 0.6;      // after a tap, the screen is given this long to answer

    explicit Campaign(int wins);

    /// The move for this frame. `top` is the top screen's name and `atRest` whether the stack is at rest; `now` is
    /// the run's real time in seconds.
    CampaignMove Decide(const std::optional<std::string>& top, bool atRest, double now);

    /// Whether the last win's result screen is showing.
    bool Done() const { return _done; }
    /// Why the campaign cannot go on (a level lost too often, no level end in time, screens that stay still), or "".
    const std::string& Failure() const { return _failure; }
    /// Where it stands, for messages: "won 3 of 7; running for the door".
    std::string Progress() const;
    int Wins() const { return _wins; }

private:
    CampaignMove OnScreen(const std::string& top, double now);
    CampaignMove TapIfShown(std::initializer_list<const char*> controls, double now);
    void Heard(bool won);

    int _goal;
    int _wins = 0;
    int _lossesHere = 0;               // losses of the level being played
    std::optional<bool> _lastOutcome;  // of the level that ended last
    bool _done = false;
    std::string _failure;
    std::optional<Bot> _bot;  // made when a level starts playing, dropped when it ends
    double _levelStartedAt = 0.0;
    double _changedAt = 0.0;  // when the screens or the level last changed
    std::string _lastSeen;    // screens and level state, to notice a change
    double _tappedAt = -100.0;
    std::string _doing = "waiting for the first level";
    engine::Subscription _results;
};

}  // namespace playtest
