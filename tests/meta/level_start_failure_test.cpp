// A level that cannot start: whatever is missing, the player lands on the home screen and start-up hears that
// loading is over, with the reason in the log.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/bus/service_messages.h"
#include "foundation/bus/services_dispatch.h"
#include "gameplay/profile/user.h"
#include "gameplay/stage/stage_config_so.h"
#include "gameplay/stage/stage_data.h"
#include "level/level_run.h"
#include "meta/meta_classes.h"
#include "presentation/screens/manager.h"

namespace {

using game::User;
using game::Vx::View::Manager;

struct Broken {
    const char* what;
    int stageId;
    std::function<void(game::StageData&)> spoil;  // applied to the catalogue's data of the stage before opening
    const char* logged;                           // part of the error line
};

TEST(LevelStartFailure, EveryMissingPieceLogsTellsStartUpAndGoesHome) {
    const auto rules = [](const char* phases) {
        return [phases](game::StageData& data) {
            data.SetCommon(std::string(R"({"levelBound": {"x": -8, "y": -10, "z": 16, "w": 20}, "phaseGame": )") +
                           phases + R"(, "keyRequire": 0, "lightIntensity": 0.1})");
        };
    };
    const Broken cases[] = {
        {"no catalogue entry", 99, {}, "stage 99 is not in the catalogue"},
        {"no hide phase", 1, rules(R"({"Prepare": 10, "Angry": 20})"), "stage 1 has no Hide phase"},
        {"no angry phase", 1, rules(R"({"Prepare": 10, "Hide": 30})"), "stage 1 has no Angry phase"},
        {"no prepare phase", 5, rules(R"({"Hide": 30, "Angry": 20})"), "stage 5 has no Prepare phase"},
        {"no scene", 1, [](game::StageData& data) { data.SetScenePath("scenes/default/Stage_none"); }, "did not load"},
    };
    for (const Broken& c : cases) {
        level_test::LevelRun t([](engine::Registry& registry) { game::RegisterMetaClasses(registry); });
        User::SetStageId(c.stageId);
        if (c.spoil) {
            std::shared_ptr<game::StageData> data = game::StageConfig_SO::LoadStage(c.stageId);
            ASSERT_TRUE(data) << c.what;
            c.spoil(*data);
        }
        // Which screen was the main one each time start-up heard "GameLoaded": the level's own notice comes before
        // home opens (home sends one of its own).
        std::vector<std::string> heardUnder;
        const engine::Subscription hear =
            game::ServicesDispatch::Add<game::CallbackService>([&](game::CallbackService& m) {
                if (m.name != "GameLoaded") return;
                auto* main = Manager::MainController();
                heardUnder.push_back(main ? main->SceneName() : "");
            }).Scoped();

        ASSERT_TRUE(t.Open()) << c.what;
        for (int i = 0; i < 300 && !(Manager::AtRest() && Manager::StackNames() == std::vector<std::string>{"Home"});
             ++i)
            t.Frame();
        EXPECT_EQ(Manager::StackNames(), std::vector<std::string>{"Home"}) << c.what;
        ASSERT_FALSE(heardUnder.empty()) << c.what;
        EXPECT_EQ(heardUnder.front(), "Gameplay") << c.what;
        EXPECT_EQ(std::count(heardUnder.begin(), heardUnder.end(), "Gameplay"), 1) << c.what;
        EXPECT_EQ(t.Count("bus:Setup"), 0) << c.what << ": nothing on the stage was set up";
        bool logged = false;
        for (const std::string& error : t.Errors())
            logged |= error.find(c.logged) != std::string::npos;
        EXPECT_TRUE(logged) << c.what;
    }
}

}  // namespace
