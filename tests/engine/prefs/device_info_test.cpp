/*
 * Checks the device id kept in a data folder, the language picked from locale settings, and the
 * device description that brings both together with a given dpi.
 */
#include "engine/device/device_info.h"

#include <gtest/gtest.h>

#include "engine/prefs/temp_folder.h"

TEST(DeviceInfo, KeepsOneDeviceIdPerDataFolder) {
    const test::TempFolder folder, other;
    const std::string id = engine::LoadOrMakeDeviceId(folder.Path());
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    // A second call must read the stored id back, not make another; a different folder gets its
    // own.
    EXPECT_EQ(engine::LoadOrMakeDeviceId(folder.Path()), id);
    EXPECT_EQ(test::ReadText(folder / "device_id"), id + "\n");
    EXPECT_NE(engine::LoadOrMakeDeviceId(other.Path()), id);

    test::WriteText(folder / "device_id", "not an id\n");  // damaged: replaced, not trusted
    const std::string remade = engine::LoadOrMakeDeviceId(folder.Path());
    EXPECT_NE(remade, id);
    EXPECT_EQ(engine::LoadOrMakeDeviceId(folder.Path()), remade);
}

// The first setting that is neither null nor empty decides, in the order all, messages, lang. Its
// part before "_" or "." is lower-cased, so "VI" gives "vi"; "C", "POSIX" and "1234" name no
// language and fall back to "en".
TEST(DeviceInfo, TakesTheLanguageFromTheLocale) {
    const struct {
        const char* all;
        const char* messages;
        const char* lang;
        const char* expected;
    } cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", "de"}, {"fr_FR", nullptr, "de_DE", "fr"}, {"", "pt_BR", "de", "pt"},
        {nullptr, nullptr, "C.UTF-8", "en"},     {nullptr, nullptr, "POSIX", "en"}, {nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, "VI", "vi"},          {nullptr, nullptr, "1234", "en"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::LanguageFromLocale(c.all, c.messages, c.lang), c.expected);
}

TEST(DeviceInfo, DescribesTheMachine) {
    const test::TempFolder folder;
    const engine::DeviceInfo info = engine::ReadDeviceInfo(folder.Path(), 160.0f);
    EXPECT_EQ(info.osName, "Linux");
    EXPECT_FALSE(info.osVersion.empty());
    EXPECT_FALSE(info.model.empty());
    // Holds because the description stores its id in the same folder.
    EXPECT_EQ(info.deviceId, engine::LoadOrMakeDeviceId(folder.Path()));
    EXPECT_EQ(info.dpi, 160.0f);
    EXPECT_GE(info.language.size(), 2u);
}
