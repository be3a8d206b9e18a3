#include "campaign.h"

#include "engine/core/run.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "foundation/bus/services_dispatch.h"
#include "gameplay/level/gameplay_service.h"
#include "level/session/gameplay_controller.h"
#include "screen_reader.h"

namespace playtest {
namespace {

const game::GameplayController* FindLevel() {
    for (const auto& scene : engine::Run::Current().GetWorld().Scenes())
        for (size_t i = 0; i < scene->RootCount(); ++i) {
            engine::Object& root = scene->Root(i);
            if (const auto* found = root.GetComponent<game::GameplayController>()) return found;
            if (const auto* found = root.GetComponentInChildren<game::GameplayController>(false)) return found;
        }
    return nullptr;
}

const char* StateName(const game::GameplayController* level) {
    if (!level) return "no level";
    switch (level->State()) {
        case game::E_GameState::Playing:
            return "playing";
        case game::E_GameState::Notset:
            return "not started";
        default:
            return "over";
    }
}

}  // namespace

Campaign::Campaign(int wins) : _goal(wins) {
    _results = game::ServicesDispatch::Add<game::GameplayService>([this](game::GameplayService& message) {
                   if (message.name == game::GameplayService::Result) Heard(message.geneBool);
               }).Scoped();
}

void Campaign::Heard(bool won) {
    // A level reports its end once; the bot that played it is done.
    if (!_bot) return;
    _bot.reset();
    _lastOutcome = won;
    if (won) {
        ++_wins;
        _lossesHere = 0;
        _doing = "going on after a win";
        return;
    }
    if (++_lossesHere >= kMostTries) _failure = "lost the level " + std::to_string(kMostTries) + " times in a row";
    _doing = "going on after a loss";
}

std::string Campaign::Progress() const {
    return "won " + std::to_string(_wins) + " of " + std::to_string(_goal) + "; " + (_bot ? _bot->Doing() : _doing);
}

CampaignMove Campaign::Decide(const std::optional<std::string>& top, bool atRest, double now) {
    if (_done || !_failure.empty()) return {};
    const game::GameplayController* level = FindLevel();
    const bool playing = level && level->Session() && level->State() == game::E_GameState::Playing;

    // Anything that changes counts as moving on; the screens staying as they are for long, between levels, is a
    // campaign that is stuck.
    const std::string seen = top.value_or("no screen") + (atRest ? "" : " moving") + ", level " + StateName(level);
    if (seen != _lastSeen) {
        _lastSeen = seen;
        _changedAt = now;
    }

    if (playing) {
        if (!_bot) {
            _bot.emplace(true);
            _levelStartedAt = now;
        }
        if (now - _levelStartedAt > kLevelSeconds) {
            _failure = "the level did not end in " + std::to_string(int(kLevelSeconds)) + " s";
            return {};
        }
        // Offers are declined: the bot plays its one life.
        if (playtest::screen::ControlCentre("Decline")) return TapIfShown({"Decline"}, now);
        return {CampaignMove::Kind::Steer, {}, _bot->Decide(now)};
    }
    if (_bot && now - _levelStartedAt > kLevelSeconds) {
        _failure = "the level did not end in " + std::to_string(int(kLevelSeconds)) + " s";
        return {};
    }
    if (now - _changedAt > kStillSeconds) {
        _failure = "nothing changed for " + std::to_string(int(kStillSeconds)) + " s";
        return {};
    }
    if (!top || !atRest) return {};
    return OnScreen(*top, now);
}

CampaignMove Campaign::OnScreen(const std::string& top, double now) {
    if (top == "Result") {
        // The level's end may still be on its way: a result shown before its message is heard is not acted on.
        if (_bot) return {};
        if (_lastOutcome == true && _wins >= _goal) {
            _done = true;
            return {};
        }
        // A win's panel offers Next, a loss's Replay: whichever shows (also on a result the campaign found up).
        _doing = "going on from the result";
        return TapIfShown({"Next", "Replay"}, now);
    }
    if (top == "Win" || top == "SkinProgress") {
        // A skin that is free is claimed; one that needs an ad is declined. Otherwise the screen goes on by itself.
        _doing = "on the skin screen";
        return TapIfShown({"Accept", "Decline"}, now);
    }
    if (top == "Home") {
        _doing = "starting a level from Home";
        return TapIfShown({"Play"}, now);
    }
    if (top == "Gameplay" || top == "Loading") return {};
    _doing = "leaving the popup \"" + top + "\"";
    return TapIfShown({"Decline", "Close", "Back"}, now);
}

CampaignMove Campaign::TapIfShown(std::initializer_list<const char*> controls, double now) {
    if (now - _tappedAt < kTapPause) return {};
    for (const char* control : controls)
        if (playtest::screen::ControlCentre(control)) {
            _tappedAt = now;
            return {CampaignMove::Kind::Tap, control, {}};
        }
    return {};
}

}  // namespace playtest
