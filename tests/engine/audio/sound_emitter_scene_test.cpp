/*
 * Builds a one-object scene from JSON text and checks that the sound emitter it describes ends up
 * on the object, then that a group value the emitter does not know makes the build fail. Nothing
 * is rendered here; only the built component and the error text are looked at.
 */
#include <gtest/gtest.h>

#include "engine/audio/sound_emitter.h"
#include "engine/content/scene_builder.h"
#include "engine/core/object.h"
#include "engine/core/run.h"

namespace {

TEST(SoundEmitterScene, IsAuthoredInASceneFile) {
    engine::Run run;
    const auto built = engine::BuildFromText(run.GetWorld(), R"({"objects": [{"name": "Radio", "components": [
        {"class": "engine::SoundEmitter", "fields": {"_clipName": "sounds/music_bed", "_group": "Music",
                                                     "_volume": 0.5, "_loop": true}}]}]})",
                                             "radio.json");
    ASSERT_TRUE(built.Ok()) << built.error;
    ASSERT_EQ(built.roots.size(), 1u);
    auto* emitter = built.roots[0]->GetComponent<engine::SoundEmitter>();
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(emitter->ClassName(), "engine::SoundEmitter");

    const auto refused = engine::BuildFromText(run.GetWorld(), R"({"objects": [{"name": "Radio", "components": [
            {"class": "engine::SoundEmitter", "fields": {"_group": "Loud"}}]}]})",
                                               "bad_radio.json");
    EXPECT_FALSE(refused.Ok());
    // The field name was accepted in the first scene, so it is the value that is refused, and the
    // error still has to name the field.
    EXPECT_NE(refused.error.find("_group"), std::string::npos) << refused.error;
}

}  // namespace
