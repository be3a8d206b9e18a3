#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/preferences.h"
#include "engine/prefs/prefs_file.h"
#include "engine/prefs/temp_folder.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::Preferences;

namespace {

std::unique_ptr<Preferences> OpenOrFail(const std::string& folder) {
    std::string error;
    auto prefs = Preferences::Open(folder, &error);
    EXPECT_TRUE(prefs) << error;
    return prefs;
}

}  // namespace

// A FIFO where the temporary file goes holds the background write inside open() until the test reads it, so the
// saves below all arrive while a write is in progress.
TEST(ThreadedPreferences, CoalescesSavesWhileAWriteIsInProgress) {
    const test::TempFolder folder;
    auto prefs = OpenOrFail(folder.Path());
    ASSERT_EQ(::mkfifo((folder / "prefs.json.tmp").c_str(), 0644), 0);
    const LogCapture log;

    constexpr int kSaves = 1000;
    for (int i = 0; i < kSaves; ++i) {
        prefs->SetInt("N", i);
        prefs->Save();
    }
    // Let the stalled write go: it lands in the FIFO, whose fsync then fails, so the real file is not touched.
    const int reader = ::open((folder / "prefs.json.tmp").c_str(), O_RDONLY);
    ASSERT_GE(reader, 0);
    std::string stalled;
    char buffer[256];
    for (ssize_t got; (got = ::read(reader, buffer, sizeof buffer)) > 0;)
        stalled.append(buffer, size_t(got));
    ::close(reader);
    EXPECT_NE(stalled.find("\"N\": "), std::string::npos) << stalled;

    prefs->SaveNow();  // waits for the background writer, then writes the latest values
    EXPECT_TRUE(prefs->LastWriteOk());
    EXPECT_LE(prefs->WriteCount(), 3) << "the stalled write, perhaps the latest snapshot, and SaveNow";
    EXPECT_TRUE(log.Contains("flushing the temporary file to disk failed", LogLevel::Error));
    prefs.reset();
    EXPECT_EQ(OpenOrFail(folder.Path())->GetInt("N"), kSaves - 1);
}

TEST(ThreadedPreferences, DestructionWritesWhatIsPending) {
    const test::TempFolder folder;
    {
        auto prefs = OpenOrFail(folder.Path());
        prefs->SetInt("SAVED", 1);
        prefs->Save();  // still being written, or about to be
        prefs->SetInt("UNSAVED", 2);
    }
    auto prefs = OpenOrFail(folder.Path());
    EXPECT_EQ(prefs->GetInt("SAVED"), 1);
    EXPECT_EQ(prefs->GetInt("UNSAVED"), 2);
}

TEST(ThreadedPreferences, ASaveNowIsNeverUndoneByAnOlderBackgroundWrite) {
    const test::TempFolder folder;
    auto prefs = OpenOrFail(folder.Path());
    for (int i = 0; i < 200; ++i) {
        prefs->SetInt("N", i);
        if (i % 4 == 3) {
            prefs->SaveNow();
            // Any background write is finished or dropped by now; none may follow with an older value.
            EXPECT_NE(test::ReadText(prefs->FilePath()).find("\"N\": " + std::to_string(i) + "\n"), std::string::npos);
        } else {
            prefs->Save();
        }
    }
    EXPECT_EQ(prefs->GetInt("N"), 199);
    prefs.reset();
    EXPECT_EQ(OpenOrFail(folder.Path())->GetInt("N"), 199);
}

// The writer keeps the storage of its snapshots from one save to the next; whatever the keys, types and lengths
// did in between, each save leaves the file holding the values of its moment, no more and no fewer.
TEST(ThreadedPreferences, EachSaveWritesTheValuesItWasHandedAsKeysComeAndGo) {
    const test::TempFolder folder;
    auto prefs = OpenOrFail(folder.Path());
    prefs->SetSaveWaits(true);
    const std::string longText(300, 'x');
    const std::function<void(Preferences&)> steps[] = {
        [&](Preferences& p) {
            p.SetString("B", longText);
            p.SetInt("D", 1);
        },
        [&](Preferences& p) { p.SetString("B", "short"); },  // a long text shrinks
        [&](Preferences& p) {
            p.SetInt("A", 7);  // before every key
            p.SetFloat("C", 0.5f);
            p.SetInt("Z", 9);  // after every key
        },
        [&](Preferences& p) {
            p.DeleteKey("A");
            p.DeleteKey("C");
            p.SetString("D", longText + "y");  // another type under the same key
        },
        [&](Preferences& p) { p.DeleteAll(); },
        [&](Preferences& p) {
            p.SetString("B", longText);
            p.SetInt("E", 2);
        },
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i](*prefs);
        prefs->Save();
        std::string why;
        const engine::PrefMap written =
            engine::PrefsFile::Decode(test::ReadText(prefs->FilePath()), why).value_or(engine::PrefMap{});
        ASSERT_TRUE(why.empty()) << why;
        std::vector<std::string> keys;
        for (const auto& [key, value] : written) {
            keys.push_back(key);
            const bool same = std::visit(
                [&](const auto& stored) {
                    using T = std::decay_t<decltype(stored)>;
                    if constexpr (std::is_same_v<T, std::int32_t>) return prefs->GetInt(key, -1) == stored;
                    if constexpr (std::is_same_v<T, float>) return prefs->GetFloat(key, -1.0f) == stored;
                    if constexpr (std::is_same_v<T, std::string>) return prefs->GetString(key, "?") == stored;
                },
                value);
            EXPECT_TRUE(same) << "step " << i << ", key " << key;
        }
        EXPECT_EQ(keys, prefs->Keys()) << "step " << i;
    }
    EXPECT_EQ(prefs->GetString("B"), longText);
}
