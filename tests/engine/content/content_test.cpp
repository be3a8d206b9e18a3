/*
 * Reads scenes, templates and data assets from the test data folder and from inline JSON, then
 * checks the object tree, references, hook calls, caching and error texts that result. The fixture
 * points a Run at the data folder and registers the sample classes before anything is read,
 * because the JSON names classes by their registered names. Probe components report their hooks to
 * a list owned by the fixture, which shows when hooks run during and after a build. Input that
 * must be refused is checked through both the returned result and the captured log.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/content/data_asset.h"
#include "engine/content/resource_path.h"
#include "engine/content/scene_builder.h"
#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/registry/sample_classes.h"

namespace {

namespace fs = std::filesystem;
using engine::Object;
using sample::Probe;

// Finds the data folder next to this source file through __FILE__, so the source tree has to be
// present when the tests run.
fs::path DataDir() {
    return fs::path(__FILE__).parent_path() / "data";
}

// The list is declared before the Run, so it is built first and destroyed last, and the objects in
// the Run can write to it for as long as they exist.
struct Content : ::testing::Test {
    Content() : run(engine::RunOptions{DataDir()}) {
        sample::RegisterSampleClasses(run.GetRegistry());
        Probe::log = &calls;
        engine::Log::SetEcho(false);
    }
    ~Content() override {
        // The destructor body runs before the members are destroyed, so the pointer is already
        // cleared when the Run tears down its objects.
        Probe::log = nullptr;
        engine::Log::SetEcho(true);
    }
    std::vector<std::string> calls;
    engine::Run run;
};

TEST_F(Content, TemplatesTakeOverridesAndNest) {
    engine::BuiltRoots built = engine::BuildFromFile(run.GetWorld(), "scenes/menu");
    ASSERT_TRUE(built.Ok()) << built.error;
    ASSERT_EQ(built.roots.size(), 1u);
    Object& menu = *built.roots[0];
    Object* play = menu.FindChild("Play");
    Object* quit = menu.FindChild("Quit");
    // Both children are used through plain pointers from here on, so the test stops if either one
    // is missing.
    ASSERT_TRUE(play && quit);
    EXPECT_EQ(play->LocalPosition(), glm::vec3(0, 2, 0));  // the use's transform replaces the template's
    EXPECT_EQ(quit->LocalPosition(), glm::vec3(0, 0, 0));
    EXPECT_EQ(play->LocalScale(), glm::vec3(2, 1, 1));  // the template's own
    // Local to the button, so the position given to this use does not show up in its label.
    EXPECT_EQ(play->FindChild("Label")->LocalPosition(), glm::vec3(0, 0.5f, 0));

    // Overrides reach into the nested label template; the other use keeps the template's values.
    EXPECT_EQ(play->FindChild("Label")->GetComponent<Probe>()->label, "play label");
    EXPECT_EQ(quit->FindChild("Label")->GetComponent<Probe>()->label, "label");
    EXPECT_FALSE(play->FindChild("Icon")->ActiveSelf());
    EXPECT_TRUE(quit->FindChild("Icon")->ActiveSelf());

    // References inside a template point at that use's own objects; an override's reference is the outer file's.
    EXPECT_EQ(quit->GetComponent<Probe>()->other.Get(), quit->FindChild("Label"));
    EXPECT_EQ(play->GetComponent<Probe>()->other.Get(), &menu);
    EXPECT_EQ(quit->FindChild("Label")->GetComponent<Probe>()->other.Get(), quit->FindChild("Label"));
    EXPECT_EQ(quit->GetComponent<sample::AllKinds>()->target.Get(), quit->FindChild("Label"));
    EXPECT_TRUE(calls.empty()) << "built detached: no hooks yet";
}

TEST_F(Content, EveryRefusalNamesFileObjectAndField) {
    // Each row pairs a broken scene with fragments its error must contain, so the wording around
    // them is free to change. Nested places are written as paths: "A/B" is child B of A, and
    // "steps[0].duration" is a member of the first list entry. A child without a name of its own
    // appears as "Object". The self-using template is reported under its own file,
    // scenes/loop.json, and not under the text that started the build.
    const struct {
        // Labels the row in failure messages and plays no part in the checks.
        const char* what;
        const char* text;
        // Escaped quotes inside a fragment are part of what is searched for, so the error must
        // print those names in quotes.
        std::vector<const char*> named;
    } cases[] = {
        {"misspelt class",
         R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"class": "sample::Prob"}]}]}]})",
         {"bad.json", "\"A/B\"", "\"class\"", "sample::Prob"}},
        {"misspelt field",
         R"({"objects": [{"name": "A", "components": [{"class": "sample::Probe", "fields": {"lable": "x"}}]}]})",
         {"bad.json", "\"A\"", "sample::Probe", "\"lable\""}},
        {"wrong value type",
         R"({"objects": [{"name": "A", "components": [{"class": "sample::AllKinds", "fields": {"steps": [{"duration": "long"}]}}]}]})",
         {"bad.json", "\"A\"", "\"steps[0].duration\"", "number"}},
        {"out of range",
         R"({"objects": [{"name": "A", "components": [{"class": "sample::AllKinds", "fields": {"tiny": 300}}]}]})",
         {"bad.json", "\"tiny\"", "300"}},
        {"broken reference",
         R"({"objects": [{"name": "A", "components": [{"class": "sample::Probe", "fields": {"other": "#nobody"}}]}]})",
         {"bad.json", "\"A\"", "\"other\"", "#nobody"}},
        {"reference of the wrong class",
         R"({"objects": [{"name": "A", "components": [{"class": "sample::AllKinds", "fields": {"probe": "A"}}]}]})",
         {"bad.json", "\"A\"", "\"probe\"", "sample::Probe"}},
        {"unknown enum name",
         R"({"objects": [{"name": "A", "components": [{"class": "sample::AllKinds", "fields": {"byMode": {"Angry": 1}}}]}]})",
         {"bad.json", "\"A\"", "\"byMode.Angry\"", "sample::Mode"}},
        {"unknown flag name",
         R"({"objects": [{"name": "A", "components": [{"class": "sample::AllKinds", "fields": {"items": "Cola|Pizza"}}]}]})",
         {"bad.json", "\"items\"", "Cola|Pizza"}},
        {"missing template",
         R"({"objects": [{"name": "M", "children": [{"template": "ui/buton"}]}]})",
         {"bad.json", "\"M/Object\"", "\"template\"", "ui/buton"}},
        {"template using itself", R"({"objects": [{"template": "scenes/loop"}]})", {"scenes/loop.json", "uses itself"}},
        {"override of a missing child",
         R"({"objects": [{"template": "ui/button", "overrides": [{"path": "Lable", "active": false}]}]})",
         {"bad.json", "\"Button\"", "\"path\"", "Lable"}},
        {"polymorphic record of the wrong class",
         R"({"objects": [{"name": "A", "components": [{"class": "sample::AllKinds", "fields": {"shape": {"$type": "sample::Step"}}}]}]})",
         {"bad.json", "\"shape.$type\"", "is not a"}},
        {"event operation unknown",
         R"({"objects": [{"name": "A", "components": [{"class": "sample::Probe"}, {"class": "sample::AllKinds", "fields": {"onClick": [{"target": "A", "class": "sample::Probe", "operation": "Hiit"}]}}]}]})",
         {"bad.json", "\"onClick[0]\"", "Hiit"}},
        {"event argument of the wrong kind",
         R"({"objects": [{"name": "A", "components": [{"class": "sample::Probe"}, {"class": "sample::AllKinds", "fields": {"onClick": [{"target": "A", "class": "sample::Probe", "operation": "Add", "argument": "two"}]}}]}]})",
         {"bad.json", "\"onClick[0]\"", "a number"}},
        {"unsafe asset path",
         R"({"objects": [{"name": "A", "components": [{"class": "sample::AllKinds", "fields": {"asset": "../secret"}}]}]})",
         {"bad.json", "\"asset\"", "../secret"}},
        {"misspelt object member",
         R"({"objects": [{"name": "A", "postion": [1, 2, 3]}]})",
         {"bad.json", "\"A\"", "\"postion\""}},
        {"duplicate id",
         R"({"objects": [{"name": "A", "id": "x"}, {"name": "B", "id": "x"}]})",
         {"bad.json", "\"B\"", "\"id\""}},
        {"not JSON", R"({"objects": [)", {"bad.json", "not JSON"}},
    };
    engine::World& world = run.GetWorld();
    // Taken once, before the first row. A refused build has to bring the count back to it, even
    // when some of its objects were made before the fault was found.
    const size_t before = world.LiveObjects();
    for (const auto& c : cases) {
        // A fresh capture for each row, so the count of one error below belongs to this build
        // alone.
        engine::LogCapture log;
        engine::BuiltRoots built = engine::BuildFromText(world, c.text, "bad.json");
        EXPECT_FALSE(built.Ok()) << c.what;
        EXPECT_TRUE(built.roots.empty()) << c.what;
        for (const char* part : c.named)
            EXPECT_NE(built.error.find(part), std::string::npos)
                << c.what << ": \"" << part << "\" not in: " << built.error;
        EXPECT_EQ(world.LiveObjects(), before) << c.what << " left objects behind";
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << c.what;
        // Prints the messages for reading by eye when the variable is set; the result of the test
        // does not depend on it.
        if (std::getenv("NL_SHOW_ERRORS")) std::cout << built.error << "\n";
    }
}

TEST_F(Content, ResourceNamesNeverLeaveTheAssetFolder) {
    const fs::path root = fs::temp_directory_path() / "nl_resource_path_test";
    // An earlier run that stopped halfway may have left the tree behind, and creating a symlink
    // over an existing one would throw.
    fs::remove_all(root);
    fs::create_directories(root / "assets" / "inner");
    fs::create_directories(root / "outside");
    // The file really exists, so the refusal of escape/secret.json cannot be put down to a missing
    // file.
    std::ofstream(root / "outside" / "secret.json") << "{}";
    // Two links with opposite outcomes: this one leads out of the asset folder and must be
    // refused, while the next one leads to a folder inside it and must work.
    fs::create_directory_symlink(root / "outside", root / "assets" / "escape");
    fs::create_directory_symlink(root / "assets" / "inner", root / "assets" / "alias");

    // The explicit length keeps the zero byte inside the string; built from the bare literal it
    // would be just "a". Names are refused by form as well as by where they lead: "inner/.." ends
    // up at the asset folder itself and "a//b" stays inside it, yet neither is accepted.
    const std::string refused[] = {"../x", "a/../../x", "inner/..", "/etc/passwd", "a\\b", std::string("a\0b", 3),
                                   "",     "./x",       "a//b",     "a/",          "C:x",  "escape/secret.json"};
    for (const std::string& name : refused) {
        std::string why;
        EXPECT_FALSE(engine::ResolveResourceUnder(root / "assets", name, &why)) << name;
        // The optional last argument receives the reason, which must be filled in on each refusal.
        EXPECT_FALSE(why.empty()) << name;
    }
    auto inside = engine::ResolveResourceUnder(root / "assets", "alias/level.json");
    ASSERT_TRUE(inside.has_value());  // a link that stays inside is fine
    // The answer comes back with links resolved. The level.json file is never created, and
    // fs::canonical throws on a missing path, so only the folder goes through it.
    EXPECT_EQ(inside.value_or(fs::path()), fs::canonical(root / "assets" / "inner") / "level.json");
    fs::remove_all(root);

    engine::LogCapture log;
    // The same rule has to hold through the loaders, which report a bad name by a null asset or a
    // failed build.
    EXPECT_EQ(engine::LoadDataAsset("../x"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("../x", engine::LogLevel::Error));
    EXPECT_FALSE(engine::BuildFromFile(run.GetWorld(), "../x").Ok());
}

TEST_F(Content, InstantiateRunsCreationHooksInsideTheCallAndStartLater) {
    Object* button = engine::Instantiate("ui/button");
    ASSERT_NE(button, nullptr);
    // Each component gets create and enable back to back, the parent's before the child's, instead
    // of all creates followed by all enables.
    EXPECT_EQ(calls, (std::vector<std::string>{"button.create", "button.enable", "label.create", "label.enable"}));
    calls.clear();
    run.Frame(0.02);
    // Start waits for the next frame and keeps the same parent-first order.
    EXPECT_EQ(calls, (std::vector<std::string>{"button.start", "label.start"}));

    // A copy of the live button: hooks inside the call, its references moved to the copy.
    calls.clear();
    // The button is both the source and the parent of the copy. The four calls checked below show
    // that one button and one label were made, so the new child was not itself copied.
    Object* copy = engine::Instantiate(*button, button);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), button);
    EXPECT_EQ(calls, (std::vector<std::string>{"button.create", "button.enable", "label.create", "label.enable"}));
    // Without the move to the copy, this reference would still point at the label of the original
    // button.
    EXPECT_EQ(copy->GetComponent<Probe>()->other.Get(), copy->FindChild("Label"));
}

TEST_F(Content, SearchIsDepthFirstInAuthoredOrder) {
    engine::BuiltRoots built = engine::BuildFromText(run.GetWorld(), R"({"objects": [{"name": "R", "children": [
        {"name": "A", "children": [{"name": "A1", "children": [{"name": "X", "tag": "deep"}]}]},
        {"name": "X", "tag": "shallow"},
        {"name": "B", "components": [{"class": "sample::Probe", "fields": {"label": "b"}}]},
        {"name": "C", "components": [{"class": "sample::Probe", "fields": {"label": "c"}}]}]}]})",
                                                     "search.json");
    ASSERT_TRUE(built.Ok()) << built.error;
    Object& root = *built.roots[0];
    // Two objects are called X. Depth-first search goes down through A and A1 before it looks at
    // the sibling of A, so it finds "deep"; a level-by-level search would return "shallow".
    EXPECT_EQ(root.FindDescendant("X")->Tag(), "deep");
    // Building leaves the roots detached, so the tree is put into the active scene before its
    // components are searched.
    run.GetWorld().AddToScene(root, run.GetWorld().ActiveScene());
    std::vector<std::string> labels;
    for (Probe* probe : root.GetComponentsInChildren<Probe>())
        labels.push_back(probe->label);
    EXPECT_EQ(labels, (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(root.GetComponentInChildren<Probe>()->label, "b");
}

TEST_F(Content, DataAssetsLoadOncePerNameAndByFolderInNameOrder) {
    // The counter is static and outlives any single test, so it is reset before loads are counted.
    sample::Tuning::loads = 0;
    auto hunter = engine::LoadDataAsset<sample::Tuning>("tuning/hunter");
    ASSERT_NE(hunter, nullptr);
    EXPECT_EQ(hunter->ResourceName(), "tuning/hunter");
    EXPECT_EQ(hunter->kind, "hide_1");
    ASSERT_EQ(hunter->attributes.Size(), 3u);
    EXPECT_EQ(hunter->attributes.Entries()[2].first, "Berserk");  // authored order
    // With or without the extension, the name leads to the same cached object, so the load count
    // stays at one.
    EXPECT_EQ(engine::LoadDataAsset<sample::Tuning>("tuning/hunter.json"), hunter);
    EXPECT_EQ(sample::Tuning::loads, 1);

    engine::AssetRef<sample::Tuning> ref("tuning/hunter");
    EXPECT_EQ(ref.Get(), hunter);  // asset references go through the same cache

    engine::LogCapture log;
    // The asset is already cached under this name, but asking for it as another class must still
    // give null.
    EXPECT_EQ(engine::LoadDataAsset<sample::OtherAsset>("tuning/hunter"), nullptr);  // not that class
    auto all = engine::LoadDataAssets<sample::Tuning>("tuning");
    ASSERT_EQ(all.size(), 2u);  // broken.json is logged and left out, notes.txt ignored
    EXPECT_EQ(all[0]->ResourceName(), "tuning/alpha");
    // The folder load returns the very object loaded by name earlier, not a second copy.
    EXPECT_EQ(all[1], hunter);
    EXPECT_TRUE(log.Contains("tuning/broken.json", engine::LogLevel::Error));
    // The entry for the broken file must also name the field at fault.
    EXPECT_TRUE(log.Contains("\"kind\"", engine::LogLevel::Error));

    // Written and read back, the asset is the same.
    auto copy = engine::ReadDataAsset(engine::WriteDataAsset(*hunter), "copy.json", typeid(sample::Tuning));
    // The cast is to a reference, so an asset of another class would throw here instead of
    // comparing as something else.
    EXPECT_EQ(dynamic_cast<sample::Tuning&>(*copy).attributes, hunter->attributes);
}

TEST_F(Content, ASecondRunLoadsAssetsAfresh) {
    auto first = engine::LoadDataAsset<sample::Tuning>("tuning/alpha");
    {
        // Runs nest: while this one lives, loads go through it. It has its own registry, so the
        // sample classes must be registered again.
        engine::Run second(engine::RunOptions{DataDir()});
        sample::RegisterSampleClasses(second.GetRegistry());
        auto other = engine::LoadDataAsset<sample::Tuning>("tuning/alpha");
        ASSERT_NE(other, nullptr);
        // Both pointers are still held, so differing addresses mean two separate objects and not a
        // reused one.
        EXPECT_NE(other, first);
    }
    // Once the inner Run has ended, loads go to the outer one again, and its cache still holds the
    // first object.
    EXPECT_EQ(engine::LoadDataAsset<sample::Tuning>("tuning/alpha"), first);
}

}  // namespace
