/*
 * Checks when a preference change made through a run lands in the file on disk: some time after a
 * frame ends, by way of a background writer, and before the call returns when the run is paused or
 * quits. One test opens preferences in a temporary folder, hands them to the run and reads the
 * file after each trigger.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/run.h"
#include "engine/prefs/temp_folder.h"

namespace {

using namespace std::chrono_literals;

std::string FileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(RunPreferences, ChangesReachTheDiskAtTheFrameEndAndAtOnceOnPauseAndQuit) {
    // Declared before the run, so it is destroyed after it and the folder is still there while the
    // run is torn down.
    const test::TempFolder folder;
    engine::Run run;
    std::string error;
    auto prefs = engine::Preferences::Open(folder.Path(), &error);
    ASSERT_TRUE(prefs) << error;
    // Taken before the move below, which leaves prefs null.
    const std::string file = prefs->FilePath();
    run.AttachPreferences(std::move(prefs));

    const int before = run.Prefs()->WriteCount();
    run.Prefs()->SetInt("OPEN_COUNT", 3);
    run.Frame(1.0 / 60);
    // The frame end hands the change to the background writer; give it a moment.
    for (int i = 0; i < 2000 && run.Prefs()->WriteCount() == before; ++i)
        std::this_thread::sleep_for(1ms);
    EXPECT_GT(run.Prefs()->WriteCount(), before);
    EXPECT_NE(FileText(file).find("3"), std::string::npos);

    run.Prefs()->SetInt("OPEN_COUNT", 4);
    run.SetPaused(true);
    EXPECT_NE(FileText(file).find("4"), std::string::npos) << "pausing writes at once";

    run.SetPaused(false);
    run.Prefs()->SetString("USER_DATA", "{\"stageId\": 9}");
    run.Quit();
    EXPECT_NE(FileText(file).find("stageId"), std::string::npos) << "quitting writes at once";
}

}  // namespace
