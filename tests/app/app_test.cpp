/*
 * Tests the way into the game: the command line, the settings file laid over the defaults, and the
 * launch, frames and quit of the whole app. Settings and launches read the real asset folder,
 * while everything written goes to a temporary folder owned by a SettingsFile. A launch that
 * succeeds makes the run that Run::TryCurrent returns; a refused one leaves that as it was and
 * fills in a LaunchFailure.
 */
#include "app/app.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/settings.h"
#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/prefs/preferences.h"
#include "foundation/debug/debug_overlay.h"

namespace {

namespace fs = std::filesystem;

// Puts a program name in front, as a real argv has one. The pointers in argv refer to the strings
// in args, so args must not change once they have been collected.
game::CommandLine Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "nightlatch");
    std::vector<const char*> argv;
    for (const std::string& arg : args)
        argv.push_back(arg.c_str());
    return game::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// The tests find the assets through NL_ASSETS; without it they must be started from the folder
// that contains "assets".
fs::path AssetDir() {
    const char* assets = std::getenv("NL_ASSETS");
    return assets ? fs::path(assets) : fs::path("assets");
}

// A settings file in a fresh folder, removed with it.
class SettingsFile {
public:
    explicit SettingsFile(const std::string& text) {
        std::string pattern = (fs::temp_directory_path() / "nightlatch-settings-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs the string's own writable
        // buffer.
        _folder = ::mkdtemp(pattern.data());
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before a test uses the path.
        std::ofstream(Path()) << text;
    }
    // Removes everything in the folder, including the "data" folder that the launch tests put
    // beside the settings file. Tests therefore declare this object before the app, so that the
    // app is destroyed first.
    ~SettingsFile() { fs::remove_all(_folder); }
    fs::path Path() const { return _folder / "settings.json"; }

private:
    fs::path _folder;
};

TEST(CommandLine, TakesTheGamesOptions) {
    const game::CommandLine command = Parse({"--data-dir", "/tmp/x", "--settings", "s.json", "--seed", "42"});
    ASSERT_TRUE(command.start) << command.message;
    EXPECT_EQ(command.options.dataDir, "/tmp/x");
    EXPECT_EQ(command.options.settingsFile, "s.json");
    EXPECT_EQ(command.options.seed, 42u);
    // Without the option the seed stays unset, which a caller can tell apart from a seed of 0.
    EXPECT_FALSE(Parse({}).options.seed.has_value());
}

TEST(CommandLine, HelpSaysWhatTheGameIsAndItsOptions) {
    const game::CommandLine command = Parse({"--help"});
    EXPECT_FALSE(command.start);
    EXPECT_EQ(command.exitCode, 0);
    for (const char* text : {"hide-and-seek", "--data-dir", "--settings", "--seed"})
        EXPECT_NE(command.message.find(text), std::string::npos) << text;
}

// Covers an unknown option, a value that is not a number, two missing values and a stray word. The
// seeds "-3" and one too large for 64 bits must be refused, not wrapped round or cut to fit.
TEST(CommandLine, RefusesABadOptionInOneLine) {
    const std::vector<std::vector<std::string>> cases = {{"--bogus"},
                                                         {"--seed", "x"},
                                                         {"--seed"},
                                                         {"--data-dir"},
                                                         {"stray"},
                                                         {"--seed", "-3"},
                                                         {"--seed", "99999999999999999999999"}};
    for (const auto& args : cases) {
        const game::CommandLine command = Parse(args);
        EXPECT_FALSE(command.start) << args[0];
        EXPECT_NE(command.exitCode, 0) << args[0];
        EXPECT_EQ(command.message.find('\n'), std::string::npos) << command.message;
        // Searching backwards from position 0 can only match at the very start, so this checks the
        // prefix.
        EXPECT_EQ(command.message.rfind("nightlatch: ", 0), 0u) << command.message;
    }
}

// An unknown name is an error, so a misspelt setting is reported instead of being ignored. Nested
// names are reported with their full path, such as 'services.analytics', and an ad unit of two
// spaces counts as no name.
TEST(Settings, LaysAFileOverTheDefaultsAndRefusesWhatItDoesNotKnow) {
    const struct {
        const char* text;
        const char* error;  // "" when it loads
    } cases[] = {
        {R"({"first_scene": "Home"})", ""},
        {R"({})", ""},
        {R"({"first_scen": "Home"})", "unknown setting 'first_scen'"},
        {R"({"services": {"analytics": "http://localhost"}})", "unknown setting 'services.analytics'"},
        {R"({"first_scene": 3})", "'first_scene' must be a text, not a whole number"},
        {R"({"services": []})", "'services' must be an object, not a list"},
        {R"([1, 2])", "must hold an object"},
        {R"({"first_scene": )", "is not valid JSON"},
        {R"({"platform": "Linux"})", ""},
        {R"({"platform": "Windows"})", "'platform' must be \"Android\", \"Linux\" or \"IPhone\""},
        {R"({"plugin_ads": {"medium_ad_unit": "  "}})", "'plugin_ads.medium_ad_unit' must name an ad unit"},
    };
    for (const auto& c : cases) {
        const SettingsFile file(c.text);
        game::Settings settings;
        std::string error;
        const bool loaded = game::Settings::Load(AssetDir(), file.Path(), settings, error);
        EXPECT_EQ(loaded, *c.error == '\0') << c.text << ": " << error;
        // The expected text is only a part of the message, which must also give the path of the
        // file at fault.
        if (*c.error) {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            EXPECT_NE(error.find(file.Path().string()), std::string::npos) << "names the file: " << error;
        }
    }
    game::Settings settings;
    std::string error;
    // The temporary SettingsFile lives until the end of the full statement, so its file still
    // exists while Load reads it.
    ASSERT_TRUE(game::Settings::Load(AssetDir(), SettingsFile(R"({"first_scene": "Home"})").Path(), settings, error));
    EXPECT_EQ(settings.firstScene, "Home");
    // An empty path means that there is no settings file, which is allowed. The same object is
    // used again on purpose: firstScene goes from "Home" back to "Main", so Load starts from the
    // defaults and not from what the object held.
    ASSERT_TRUE(game::Settings::Load(AssetDir(), {}, settings, error));
    EXPECT_EQ(settings.firstScene, "Main");
    // The phone's code paths by default, and a unit for every plug-in ad.
    EXPECT_EQ(settings.platform, engine::Platform::Android);
    EXPECT_FALSE(settings.pluginAds.compactAdUnit.empty());
    EXPECT_FALSE(settings.pluginAds.mediumAdUnit.empty());
    EXPECT_FALSE(settings.pluginAds.defaultAdUnitId.empty());
    ASSERT_TRUE(game::Settings::Load(AssetDir(), SettingsFile(R"({"platform": "Linux"})").Path(), settings, error));
    EXPECT_EQ(settings.platform, engine::Platform::Linux);
    // A file that was asked for but cannot be read is a failure, unlike the empty path above.
    EXPECT_FALSE(game::Settings::Load(AssetDir(), "/nonexistent/settings.json", settings, error));
    EXPECT_NE(error.find("cannot read the settings file '/nonexistent/settings.json'"), std::string::npos) << error;
}

TEST(App, RefusesToLaunchWithBadSettings) {
    const SettingsFile file(R"({"speed": 2})");
    game::AppOptions options;
    options.assetDir = AssetDir();
    options.settingsFile = file.Path();
    game::LaunchFailure failure;
    EXPECT_EQ(game::App::Launch(options, failure), nullptr);
    // Bad settings end with exit code 2, while a data folder already in use gives 1.
    EXPECT_EQ(failure.exitCode, 2);
    EXPECT_NE(failure.message.find("unknown setting 'speed'"), std::string::npos) << failure.message;
    EXPECT_EQ(engine::Run::TryCurrent(), nullptr);
}

TEST(App, RunsFramesOnTheSeededRunAndQuitsOnce) {
    engine::LogCapture log;
    // Used only for its folder: its path is never passed as the settings file, so the app starts
    // with the defaults.
    const SettingsFile folder("{}");
    game::AppOptions options;
    options.assetDir = AssetDir();
    options.dataDir = folder.Path().parent_path() / "data";
    options.seed = 7;
    game::LaunchFailure failure;
    auto app = game::App::Launch(options, failure);
    ASSERT_NE(app, nullptr) << failure.message;
    EXPECT_EQ(engine::Run::TryCurrent(), &app->GetRun());
    EXPECT_TRUE(log.Contains("No display: running without a window")) << "no window was asked for";

    // Compared before the first frame. Equal first numbers show that the seed reached the run and
    // that the launch itself drew none, since a draw would have moved the app's sequence on.
    engine::RandomSource expected(7);
    EXPECT_EQ(app->GetRun().GetRandom().Next(), expected.Next());
    for (int i = 0; i < 30; ++i)
        app->Frame(game::App::kFrameSeconds);
    // Exactly 30 also means that the launch ran no frame of its own.
    EXPECT_EQ(app->GetRun().GetClock().FrameCount(), 30);
    app->GetRun().Prefs()->SetInt("OPEN_COUNT", 2);
    app->Quit();
    EXPECT_TRUE(app->GetRun().QuitRequested());
    // The app is destroyed before the preferences are opened again, so the 2 read below comes from
    // the disk and not from the running game.
    app.reset();

    std::string error;
    auto stored = engine::Preferences::Open(options.dataDir.string(), &error);
    ASSERT_NE(stored, nullptr) << error;
    EXPECT_EQ(stored->GetInt("OPEN_COUNT"), 2) << "written at quit";
}

TEST(App, RefusesASecondCopyOnTheSameDataFolder) {
    const SettingsFile folder("{}");
    game::AppOptions options;
    options.assetDir = AssetDir();
    options.dataDir = folder.Path().parent_path() / "data";
    game::LaunchFailure failure;
    auto first = game::App::Launch(options, failure);
    ASSERT_NE(first, nullptr) << failure.message;
    // The first app is still alive here and holds the folder, and the options are the same, so the
    // data folder is the only reason to refuse.
    EXPECT_EQ(game::App::Launch(options, failure), nullptr);
    EXPECT_EQ(failure.exitCode, 1);
    EXPECT_NE(failure.message.find("another copy of the game"), std::string::npos) << failure.message;
    EXPECT_EQ(engine::Run::TryCurrent(), &first->GetRun()) << "the refused launch made no run";
}

}  // namespace

namespace {

// Main is built from every layer's classes, so it is checked where they are all registered: the launched game.
TEST(App, MainShowsTheDebugOverlayInItsLabel) {
    const SettingsFile folder("{}");
    game::AppOptions options;
    options.assetDir = AssetDir();
    options.dataDir = folder.Path().parent_path() / "data";
    game::LaunchFailure failure;
    auto app = game::App::Launch(options, failure);
    ASSERT_NE(app, nullptr) << failure.message;
    app->Frame(game::App::kFrameSeconds);  // Main arrives
    game::DebugOverlay* overlay = game::DebugOverlay::Instance();
    ASSERT_NE(overlay, nullptr);
    ASSERT_NE(overlay->TextTarget(), nullptr);
    // The name and value come out as "Time between inter: 12/30". The label is read only after
    // another frame, which gives the overlay time to write the new entry into it.
    overlay->AddLog("Time between inter", std::string("12/30"));
    app->Frame(game::App::kFrameSeconds);
    // The first line is this one; the ads started at launch add their own readings below it.
    EXPECT_TRUE(overlay->TextTarget()->GetText().starts_with("Time between inter: 12/30"))
        << overlay->TextTarget()->GetText();
}

}  // namespace
