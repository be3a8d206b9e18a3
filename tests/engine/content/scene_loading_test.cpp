/*
 * Asks the scene manager of a Run for three scenes by name, one that exists, one that does not and
 * one that climbs out of the folder, then runs a frame and checks each outcome. Only the good one
 * may become the active scene.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/registry/sample_classes.h"

namespace {

// Scenes named without a folder come from scenes/ under the asset folder, through the scene reader.
TEST(SceneFiles, LoadByNameThroughTheSceneManagerAndRefuseUnknownOnes) {
    engine::Run run(engine::RunOptions{std::filesystem::path(__FILE__).parent_path() / "data"});
    sample::RegisterSampleClasses(run.GetRegistry());
    engine::LogCapture log;
    // Echo only governs printing; the capture above still counts the errors.
    engine::Log::SetEcho(false);

    auto menu = run.Scenes().Load("menu", engine::LoadMode::Single);
    auto missing = run.Scenes().Load("nowhere", engine::LoadMode::Additive);
    auto escape = run.Scenes().Load("../../etc/passwd", engine::LoadMode::Additive);
    // The loads are only requested above, and their results are read after this frame.
    run.Frame(1.0 / 60);
    engine::Log::SetEcho(true);

    ASSERT_TRUE(menu->Succeeded()) << menu->Error();
    ASSERT_NE(menu->GetScene(), nullptr);
    EXPECT_GT(menu->GetScene()->RootCount(), 0u);
    EXPECT_EQ(&run.GetWorld().ActiveScene(), menu->GetScene());

    EXPECT_FALSE(missing->Succeeded());
    // The error names the place searched, with the scenes folder put in front of the bare name.
    EXPECT_NE(missing->Error().find("scenes/nowhere"), std::string::npos) << missing->Error();
    EXPECT_FALSE(escape->Succeeded());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2) << "one line for each refused scene";
}

}  // namespace
