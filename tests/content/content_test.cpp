#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/app.h"
#include "content/content_check.h"
#include "engine/audio/audio_system.h"
#include "engine/content/scene_builder.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/core/world.h"
#include "engine/gfx/renderer.h"
#include "engine/prefs/temp_folder.h"
#include "gameplay/enemy/enemy.h"
#include "gameplay/player/player.h"
#include "presentation/screens/controller.h"
#include "stage/intro/mode_shower.h"

namespace content_test {
namespace {

// A run over the game's assets with every layer's classes, as the game registers them, and sound going nowhere.
struct ContentRun {
    ContentRun() : run(Options(data.Path())) {
        engine::Log::SetEcho(false);
        game::RegisterLayerClasses(run.GetRegistry());
        engine::AudioSystem::Get().OpenSilent();
        engine::Renderer::Current().SetScreenSize({540, 960});
    }
    ~ContentRun() { engine::Log::SetEcho(true); }

    static engine::RunOptions Options(const std::string& dataDir) {
        engine::RunOptions options;
        const char* assets = std::getenv("NL_ASSETS");
        options.assetDir = assets ? std::filesystem::path(assets) : std::filesystem::path("assets");
        options.dataDir = dataDir;
        return options;
    }

    test::TempFolder data;
    engine::Run run;
};

// Every content file: scenes, templates, data assets and themes, as paths under the asset folder, in name order.
std::vector<std::string> ContentFiles(const std::filesystem::path& assets) {
    std::vector<std::string> files;
    for (const char* folder : {"scenes", "templates", "resources", "Themes"}) {
        std::error_code code;
        for (auto it = std::filesystem::recursive_directory_iterator(assets / folder, code);
             it != std::filesystem::recursive_directory_iterator(); ++it)
            if (it->is_regular_file() && it->path().extension() == ".json")
                files.push_back(std::filesystem::relative(it->path(), assets).generic_string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(Content, EveryFileLoadsCleanlyAndEveryNameItUsesExists) {
    ContentRun fixture;
    ContentCheck check(fixture.run);
    check.CheckCatalogue();  // first: rigs are found through it
    const std::vector<std::string> files = ContentFiles(fixture.run.Options().assetDir);
    ASSERT_GT(files.size(), 100u) << "the content folders were not found under " << fixture.run.Options().assetDir;
    for (const std::string& file : files)
        check.CheckFile(file);
    check.Finish();
    const std::map<std::string, std::vector<std::string>>& problems = check.Problems();
    std::string report;
    for (const auto& [file, list] : problems)
        for (const std::string& problem : list)
            report += file + ": " + problem + "\n";
    EXPECT_TRUE(problems.empty()) << report;
}

// The clips the code plays by name, the names components hold before a file sets them, and the scenes of the
// screens the code opens by name.
TEST(Content, EveryNameTheCodeUsesExists) {
    ContentRun fixture;
    ContentCheck check(fixture.run);
    check.CheckCatalogue();
    // Players, hunters and the intro.
    const std::vector<std::string> actors = {
        game::Player::HeartbeatSlowSfx, game::Player::HeartbeatFastSfx,  game::Player::FootStepSfx,
        game::Player::WetFoot,          game::Player::HorrorScream,      game::Enemy::EnemyFootstep,
        game::Enemy::EnemyBite,         game::ModeShower::TrapFallSound, game::ModeShower::FootstepsSound};
    // The level: clock, doors, pads, the end and the crowd.
    const std::vector<std::string> level = {"Count Down", "ClockTick4", "Power outage", "Pop up show", "Exitdoor",
                                            "Jump",       "WormHole",   "BloodFall",    "Kill"};
    // Buttons, results, the spin that picks the next level's mode, and the music: home, shop, the level's bed and
    // its two chase themes.
    const std::vector<std::string> screens = {"Button click", "Lose",   "Game Success Win", "Hunter Laugh",
                                              "Hider laugh",  "lotto",  "Mode confirm",     "Character appear",
                                              "Hunter",       "Normal", "BGM phase 2",      "BGM phase 2_old"};
    for (const auto* names : {&actors, &level, &screens})
        check.CheckClipNames("code", *names);
    check.CheckDefaults();
    check.CheckScreens();
    check.Finish();
    EXPECT_TRUE(check.Problems().empty()) << check.Report();
}

// Each broken name in a small scene is reported under its file, object, class and field; the same scene with the
// names mended reports nothing.
TEST(Content, TheCheckReportsEachMissingName) {
    const struct {
        const char* component;  // one component of an object "Thing" (id "thing")
        const char* mended;     // the same with a name that exists
        const char* report;     // what the report must say
    } cases[] = {
        {R"({"class": "game::ButtonAudio", "fields": {"_sfx": "Button clack"}})",
         R"({"class": "game::ButtonAudio", "fields": {"_sfx": "Button click"}})",
         R"(Thing: game::ButtonAudio: _sfx: no sound clip "Button clack")"},
        {R"({"class": "engine::SpriteRenderer", "fields": {"_sprite": "art/items/no_such_key.svg"}})",
         R"({"class": "engine::SpriteRenderer", "fields": {"_sprite": "art/items/key.svg"}})",
         R"(_sprite: "art/items/no_such_key.svg" does not load)"},
        {R"({"class": "engine::SoundEmitter", "fields": {"_clipName": "door_squeak"}})",
         R"({"class": "engine::SoundEmitter", "fields": {"_clipName": "door_creak"}})",
         R"(_clipName: no sound file "door_squeak")"},
        {R"({"class": "game::Lumatra::ScenesManager::SceneLink", "fields": {"_sceneName": "Hoem"}})",
         R"({"class": "game::Lumatra::ScenesManager::SceneLink", "fields": {"_sceneName": "Home"}})",
         R"(_sceneName: no scene "Hoem")"},
        {R"({"class": "engine::SkeletonAnimation",
             "fields": {"_data": "characters/wick/wick.json", "_animation": "moonwalk"}})",
         R"({"class": "engine::SkeletonAnimation",
             "fields": {"_data": "characters/wick/wick.json", "_animation": "idle"}})",
         R"(_animation: the rig has no animation "moonwalk")"},
        {R"({"class": "engine::ClipAnimation", "fields": {"_autoPlay": "Spin"}})",
         R"({"class": "engine::ClipAnimation", "fields": {"_autoPlay": ""}})", R"(no clip "Spin" among its own clips)"},
        {R"({"class": "game::DynamicObject", "fields": {"reachTarget": [
               {"target": "#thing", "class": "game::DynamicObject", "operation": "PlaySfx", "argument": "Dor"}]}})",
         R"({"class": "game::DynamicObject", "fields": {"reachTarget": [
               {"target": "#thing", "class": "game::DynamicObject", "operation": "PlaySfx", "argument": "Door"}]}})",
         R"(reachTarget[].argument: no sound clip "Dor")"},
    };
    ContentRun fixture;
    for (const auto& c : cases) {
        for (const bool mended : {false, true}) {
            ContentCheck check(fixture.run);
            check.CheckCatalogue();
            const std::string text = std::string(R"({"objects": [{"name": "Thing", "id": "thing", "components": [)") +
                                     (mended ? c.mended : c.component) + "]}]}";
            engine::BuiltRoots built = engine::BuildFromText(fixture.run.GetWorld(), text, "fixture.json");
            ASSERT_TRUE(built.Ok()) << built.error;
            check.CheckTrees("fixture.json", built.roots);
            check.Finish();
            for (engine::Object* root : built.roots)
                fixture.run.GetWorld().DestroyNow(*root);
            if (mended) {
                EXPECT_TRUE(check.Problems().empty()) << check.Report();
            } else {
                ASSERT_EQ(check.Problems().count("fixture.json"), 1u) << c.report << "\n" << check.Report();
                const auto& problems = check.Problems().at("fixture.json");
                EXPECT_EQ(problems.size(), 1u) << check.Report();
                EXPECT_NE(problems.front().find(c.report), std::string::npos) << check.Report();
            }
        }
    }
}

// A stage scene's objects take their placement from the records of the stage data that uses the scene.
TEST(Content, TheCheckReportsAStageObjectWithoutARecord) {
    ContentRun fixture;
    for (const int id : {1, 999}) {
        ContentCheck check(fixture.run);
        check.CheckFile("resources/Stage_default/Stage_1.json");  // its scene is scenes/default/Stage_1
        const std::string text = R"({"objects": [{"name": "Thing", "components": [{"class": "game::StageObject",
                                      "fields": {"_id": )" +
                                 std::to_string(id) + "}}]}]}";
        engine::BuiltRoots built = engine::BuildFromText(fixture.run.GetWorld(), text, "scenes/default/Stage_1.json");
        ASSERT_TRUE(built.Ok()) << built.error;
        check.CheckTrees("scenes/default/Stage_1.json", built.roots);
        for (engine::Object* root : built.roots)
            fixture.run.GetWorld().DestroyNow(*root);
        if (id == 1) {
            EXPECT_TRUE(check.Problems().empty()) << check.Report();
        } else {
            EXPECT_NE(
                check.Report().find("Thing: stage object 999 has no record in resources/Stage_default/Stage_1.json"),
                std::string::npos)
                << check.Report();
        }
    }
}

// A screen class whose scene was never made.
class LostScreen : public game::Vx::View::Controller {
public:
    std::string SceneName() const override { return "LostScreen"; }
};

TEST(Content, TheCheckReportsAScreenWithoutAScene) {
    ContentRun fixture;
    fixture.run.GetRegistry().Register<LostScreen, game::Vx::View::Controller>("content_test::LostScreen");
    ContentCheck check(fixture.run);
    check.CheckScreens();
    EXPECT_EQ(check.Report(),
              "screens in code:\n    content_test::LostScreen opens the scene \"LostScreen\", which does not exist\n");
}

}  // namespace
}  // namespace content_test
