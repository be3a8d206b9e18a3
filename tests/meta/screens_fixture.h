#pragma once

// The screens after a level: a meta run with analytics ready, what the game sent recorded, and the profile and
// feature switches set as a test needs them.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analytics/firebase/firebase_manager.h"
#include "analytics/firebase/firebase_remote_config_helper.h"
#include "engine/core/log.h"
#include "foundation/config/config_sources.h"
#include "foundation/constants/const.h"
#include "gameplay/profile/user.h"
#include "gameplay/skins/game_config.h"
#include "meta_run.h"
#include "presentation/audio/button_click_log.h"
#include "sdk/local/stand_ins.h"

namespace meta_test {

struct ScreensRun : MetaRun {
    /// `remote` is laid over the shipped remote values before the fetch.
    explicit ScreensRun(std::vector<sdk::RemoteOverride> remote = {}) {
        sdk::StandIns::Current().remoteOverrides = std::move(remote);
        engine::Object& services = run.GetWorld().CreateObject("FirebaseManager");
        services.AddComponent<game::FirebaseManager>();
        services.AddComponent<game::FirebaseRemoteConfigHelper>();
        for (int i = 0; i < 120 && !game::FirebaseManager::FirebaseReady(); ++i)
            Frames(1);
        _listening.push_back(sdk::StandIns::Current().firebaseEvents.Subscribe(
            [this](const std::string& name, const sdk::EventParameters& parameters) {
                events.push_back({name, parameters});
            }));
        _listening.push_back(game::ButtonClicks().Subscribe([this](const game::ButtonClickParameters& parameters) {
            std::string text;
            for (const auto& parameter : parameters) {
                const auto* value = std::get_if<std::string>(&parameter.Value());
                text += (text.empty() ? "" : ",") + parameter.Key() + "=" + (value ? *value : "?");
            }
            clicks.push_back(text);
        }));
    }

    /// The skin-piece route on or off (the other switches off).
    static void SkinPieces(bool on) {
        using game::TrevikGames::Core::FallbackSource;
        std::vector<FallbackSource::FallbackEntry> entries(1);
        entries[0]._key = game::Const::SkinPiece;
        entries[0]._value = on ? "true" : "false";
        game::GameConfig::InitConfig(game::Const::Update_0102xx, std::make_shared<FallbackSource>(std::move(entries)));
    }
    static void Profile(int stageId, int newGame = 0) {
        game::User::SetStageId(stageId);
        game::User::SetNewGame(newGame);
    }

    /// Names of the analytics events sent, in order.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& [name, parameters] : events)
            names.push_back(name);
        return names;
    }
    /// A parameter of the last event of that name as text ("<none>" when absent).
    std::string Param(const std::string& event, const std::string& parameter) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it) {
            if (it->first != event) continue;
            for (const auto& p : it->second)
                if (p.name == parameter) {
                    if (const auto* text = std::get_if<std::string>(&p.value)) return "\"" + *text + "\"";
                    if (const auto* number = std::get_if<std::int64_t>(&p.value)) return std::to_string(*number);
                    return "double";
                }
            return "<none>";
        }
        return "<no event>";
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> found;
        for (const engine::LogEntry& entry : log.Entries())
            if (entry.level == engine::LogLevel::Error) found.push_back(entry.text);
        return found;
    }

    engine::LogCapture log;
    std::vector<std::pair<std::string, sdk::EventParameters>> events;
    std::vector<std::string> clicks;

private:
    std::vector<engine::Subscription> _listening;
};

}  // namespace meta_test
