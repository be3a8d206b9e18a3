/*
 * Runs the asset helpers against a small catalogue written to a temporary folder, with a loader
 * that makes the assets in memory and counts its calls. The fixture leaves the catalogue
 * uninitialized, so a test either calls Initialize first or sees the failure path. Queries and
 * loads return tasks that need frames to complete, which Finish supplies.
 */
#include "foundation/assets/addressable_utils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/run.h"

namespace game {
namespace {

struct Skeleton final : engine::Asset {
    std::string name;
};
struct OtherAsset final : engine::Asset {};

struct Addressables : ::testing::Test {
    Addressables() {
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "catalogue.json") << R"({"entries": [
            {"key": "skins/Santa", "path": "skins/santa.json", "type": "game::SkinData", "labels": ["Skins"]},
            {"key": "Stage_1", "path": "stages/1.json", "labels": ["SceneDefault"]},
            {"key": "Stage_2", "path": "stages/2.json", "labels": ["SceneDefault"]}]})";
        // Makes a Skeleton named after the key, so the files named in the catalogue need not
        // exist. The counter tells a real load from a cache hit.
        run.Catalogue().SetLoader([this](const engine::CatalogueEntry& entry, std::string&) {
            ++loads;
            auto asset = std::make_shared<Skeleton>();
            asset->name = entry.key;
            return asset;
        });
    }
    ~Addressables() override { std::filesystem::remove_all(folder); }
    void Initialize() {
        run.Catalogue().Initialize((folder / "catalogue.json").string());
        run.Frame(1.0 / 60);
    }
    // Runs up to 10 frames until the task is done, so a stuck task cannot hang the test. A failed
    // task throws from Result.
    template <class T>
    T Finish(engine::Task<T>& task) {
        for (int i = 0; i < 10 && !task.IsDone(); ++i)
            run.Frame(1.0 / 60);
        return task.Result();
    }

    // The running test's name is part of the folder, so tests of this fixture don't share a
    // catalogue file.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        (std::string("nl_addressables_test_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    engine::Run run;
    int loads = 0;
};

// A failed label query logs and counts 0; start-up keeps its own highest stage then.
TEST_F(Addressables, FailedLabelQueryLogsAndCountsZero) {
    engine::LogCapture log;
    // Initialize has not been called, which is what makes this query fail.
    auto count = AddressableUtils::GetAssetCountByLabel("SceneDefault");
    EXPECT_EQ(Finish(count), 0);
    EXPECT_TRUE(log.Contains("Can't load resource locations from label: SceneDefault", engine::LogLevel::Error));
}

TEST_F(Addressables, CountsLabelsAndAnEmptyLabelIsASuccess) {
    Initialize();
    engine::LogCapture log;
    auto stages = AddressableUtils::GetAssetCountByLabel("SceneDefault");
    // An unknown label also counts 0, but without an error in the log, unlike the failed query
    // above.
    auto none = AddressableUtils::GetAssetCountByLabel("Nothing");
    EXPECT_EQ(Finish(stages), 2);
    EXPECT_EQ(Finish(none), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    auto exists = AddressableUtils::IsAddressableAssetExist("skins/Santa", "game::SkinData");
    // The key exists, but its catalogue type is game::SkinData, so asking for another type answers
    // false.
    auto wrongType = AddressableUtils::IsAddressableAssetExist("skins/Santa", "scene");
    EXPECT_TRUE(Finish(exists));
    EXPECT_FALSE(Finish(wrongType));
}

TEST_F(Addressables, LoadsOnceThenServesFromMemory) {
    Initialize();
    auto first = AddressableUtils::LoadAssetAsync<Skeleton>("skins/Santa");
    // Requested while the first load is still pending: both tasks must end with the same object
    // from one loader call.
    auto overlapping = AddressableUtils::LoadAssetAsync<Skeleton>("skins/Santa");
    EXPECT_FALSE(first.IsDone());
    EXPECT_EQ(Finish(first)->name, "skins/Santa");
    EXPECT_EQ(Finish(overlapping).get(), first.Result().get());
    EXPECT_EQ(loads, 1);

    auto cached = AddressableUtils::LoadAssetAsync<Skeleton>("skins/Santa");
    EXPECT_TRUE(cached.IsDone());  // within the call
    EXPECT_EQ(loads, 1);

    // The cache holds a Skeleton. Asking for it as another class completes at once, and the error
    // comes from Result rather than from the call.
    auto asOther = AddressableUtils::LoadAssetAsync<OtherAsset>("skins/Santa");
    ASSERT_TRUE(asOther.IsDone());
    EXPECT_THROW(asOther.Result(), AssetTypeError);

    // Releasing a key that is not cached must not throw.
    AddressableUtils::Release("not/cached");
    AddressableUtils::ReleaseAll();
    EXPECT_FALSE(AddressableUtils::IsCached("skins/Santa"));
    // The cache is empty again, so the loader runs a second time and the count goes from 1 to 2.
    auto again = AddressableUtils::LoadAssetAsync<Skeleton>("skins/Santa");
    Finish(again);
    EXPECT_EQ(loads, 2);
}

TEST_F(Addressables, FailedLoadRaisesAndCachesNothing) {
    Initialize();
    // The call itself does not throw for a key outside the catalogue; the error is raised when the
    // result is read.
    auto missing = AddressableUtils::LoadAssetAsync<Skeleton>("no/such");
    EXPECT_THROW(Finish(missing), AssetLoadError);
    EXPECT_FALSE(AddressableUtils::IsCached("no/such"));
}

}  // namespace
}  // namespace game
