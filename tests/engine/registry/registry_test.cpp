/*
 * Tests the registry of described classes through what is built on it: scene text read into
 * objects and written back, asset paths handed to a custom writer, events that call operations by
 * name, deep copies of object trees, and lookups of classes, bases and members. The fixture
 * registers the sample classes first, since the shared scene text names them. Three tests build
 * that one text and check different sides of it, so a change to the text can shift the numbers
 * they expect. The enum table and curve tests at the end need neither a run nor a registry.
 */
#include "engine/registry/registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <typeindex>

#include "engine/content/scene_builder.h"
#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/registry/sample_classes.h"

namespace {

using engine::Object;
using sample::AllKinds;

// GoogleTest builds a new fixture for each test, so each starts with its own run. Members are
// initialised before the constructor body, so the run can be used there although it is declared
// below.
struct RegistryTest : ::testing::Test {
    RegistryTest() { sample::RegisterSampleClasses(run.GetRegistry()); }
    engine::Run run;
};

// The integers sit at or near the edges of their types: -128 for int8_t, 65535 for uint16_t, the
// largest uint64_t, and -9000000000, which does not fit in 32 bits. References name an object by
// path or, after a #, by id. "Root/Child" is used before the child appears in the text, so it can
// only be resolved once the children exist. The keys of byName and byId are out of sorted order,
// so a map that sorted them would fail the test.
constexpr const char* kEveryKind = R"({"objects": [{"name": "Root", "id": "root", "components": [
  {"class": "sample::Probe", "fields": {"label": "p"}},
  {"class": "sample::AllKinds", "fields": {
    "flag": true, "tiny": -128, "small": 65535, "whole": -7, "wide": -9000000000, "huge": 18446744073709551615,
    "ratio": 0.283, "precise": 0.1, "text": "héllo \"q\"",
    "mode": "Hunter", "items": "Burger|Radar",
    "v2": [1, 2], "v3": [1.5, -2, 3], "v4": [0, 0.25, 0.5, 1], "rotation": [0, 0, 0.70710677, 0.70710677],
    "color": "#FF000080",
    "curve": [[0, 0, 0, 2], [1, 1]],
    "tiles": ["#..#", "#  #"],
    "numbers": [3, 1, 2], "nested": [["a"], [], ["b", "c"]],
    "byName": {"zeta": 1, "alpha": 2, "mid": 3},
    "byMode": {"Hunter": 3, "Hide": 1},
    "byId": {"12": {"duration": 2, "label": "x"}, "3": {"label": "y"}},
    "step": {"duration": 1.25, "label": "one"},
    "steps": [{"duration": 0.5}, {"label": "two"}],
    "shape": {"$type": "sample::Circle", "sides": 0, "radius": 2.5},
    "shapes": [{"$type": "sample::Shape", "sides": 4}, null, {"$type": "sample::Circle", "radius": 0.5}],
    "target": "Root/Child", "probe": "#root", "targets": ["#root", "Root/Child", null],
    "asset": "tuning/hunter",
    "onClick": [{"target": "#root", "class": "sample::Probe", "operation": "Add", "argument": 2},
                {"target": "Root/Child", "operation": "SetActive", "argument": false}]
  }}],
  "children": [{"name": "Child"}]}]})";

TEST_F(RegistryTest, EveryFieldKindSurvivesWriteAndRead) {
    engine::World& world = run.GetWorld();
    engine::BuiltRoots built = engine::BuildFromText(world, kEveryKind, "every_kind.json");
    ASSERT_TRUE(built.Ok()) << built.error;
    Object& root = *built.roots.at(0);
    const AllKinds& read = *root.GetComponent<AllKinds>();

    EXPECT_TRUE(read.flag);
    EXPECT_EQ(read.tiny, -128);
    EXPECT_EQ(read.small, 65535);
    EXPECT_EQ(read.wide, -9000000000);
    EXPECT_EQ(read.huge, UINT64_MAX);
    EXPECT_EQ(read.ratio, 0.283f);
    EXPECT_EQ(read.mode, sample::Mode::Hunter);
    // Burger is 2 and Radar is 8, so the combined flags are 10.
    EXPECT_EQ(static_cast<int>(read.items), 10);
    EXPECT_EQ(read.v3, glm::vec3(1.5f, -2.0f, 3.0f));
    // The last two hex digits are alpha: 80 is 128 out of 255.
    EXPECT_NEAR(read.color.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(read.color.r, 1.0f);
    // Halfway, the rise from 0 to 1 gives 0.5 and the out tangent adds 0.125 * 2 = 0.25.
    EXPECT_NEAR(read.curve.Evaluate(0.5f), 0.75f, 1e-6);  // out tangent 2 at the first key lifts the middle
    // The first argument is the column, and column 3 holds # in both rows. A position outside the
    // grid, such as (9, 9), reads as a space.
    EXPECT_EQ(read.tiles.At(3, 0), '#');
    EXPECT_EQ(read.tiles.At(9, 9), ' ');
    ASSERT_EQ(read.byName.Size(), 3u);
    EXPECT_EQ(read.byName.Entries()[0].first, "zeta");  // authored order, not sorted
    EXPECT_EQ(read.byName.Entries()[1].first, "alpha");
    EXPECT_EQ(read.byMode.Entries()[0].first, sample::Mode::Hunter);
    EXPECT_EQ(read.byId.Entries()[0].first, 12);
    EXPECT_EQ(read.byId.Find(3)->duration, 0.4f);  // absent members keep their defaults
    EXPECT_EQ(read.steps[1].label, "two");
    // The "$type" in the text picks the class to create, so a field declared as a pointer to Shape
    // holds a Circle.
    auto* circle = dynamic_cast<sample::Circle*>(read.shape.get());
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->radius, 2.5f);
    // A null in the list keeps its place as an empty pointer, so the entries after it do not
    // shift.
    EXPECT_EQ(read.shapes[1], nullptr);
    EXPECT_EQ(read.target.Get(), root.FindChild("Child"));
    EXPECT_EQ(read.probe.Get(), root.GetComponent<sample::Probe>());
    EXPECT_EQ(read.targets[0].Get(), &root);
    EXPECT_FALSE(read.targets[2]);
    EXPECT_EQ(read.asset.Path(), "tuning/hunter");
    ASSERT_EQ(read.onClick.calls.size(), 2u);

    // Write, read back, write again: the same text, so every kind came back whole.
    const std::string first = engine::WriteScene({&root});
    EXPECT_NE(first.find("0.283"), std::string::npos) << "floats by their shortest text";
    // The float nearest to 0.283 is slightly below it, and would begin like this if printed with
    // more digits.
    EXPECT_EQ(first.find("0.28299999"), std::string::npos);
    EXPECT_NE(first.find("\"Burger|Radar\""), std::string::npos);
    engine::BuiltRoots again = engine::BuildFromText(world, first, "written.json");
    ASSERT_TRUE(again.Ok()) << again.error;
    EXPECT_EQ(engine::WriteScene({again.roots.at(0)}), first);
    const AllKinds& back = *again.roots[0]->GetComponent<AllKinds>();
    // Both trees now live in one world with the same names, so this shows that the written
    // reference leads to the new child and not to the first one.
    EXPECT_EQ(back.target.Get(), again.roots[0]->FindChild("Child"));
    EXPECT_EQ(back.curve, read.curve);
    EXPECT_EQ(back.rotation, read.rotation);
    EXPECT_EQ(back.byId, read.byId);
}

// A writer that keeps only what arrives as an asset path and what arrives as plain text.
class PathRecorder final : public engine::FieldWriter {
public:
    explicit PathRecorder(engine::Registry& registry) : _registry(registry) {}
    engine::Registry& GetRegistry() override { return _registry; }
    void WriteNull() override {}
    void WriteBool(bool) override {}
    void WriteInt(int64_t) override {}
    void WriteUInt(uint64_t) override {}
    void WriteFloat(float) override {}
    void WriteDouble(double) override {}
    // The view is copied into a string, so the record outlives the call.
    void WriteText(std::string_view value) override { texts.emplace_back(value); }
    void WriteAssetPath(std::type_index type, std::string_view path) override { assets.emplace_back(type, path); }
    void WriteFloats(const float*, size_t) override {}
    void BeginList() override {}
    void EndList() override {}
    void BeginMap() override {}
    // Keys are dropped, so texts holds values only and a count is not raised by a field's name.
    void Key(std::string_view) override {}
    void EndMap() override {}
    void WriteReference(const Object*, std::string_view) override {}

    std::vector<std::string> texts;
    std::vector<std::pair<std::type_index, std::string>> assets;

private:
    // Held by reference, so the registry must outlive the recorder.
    engine::Registry& _registry;
};

TEST_F(RegistryTest, AssetReferencesReachWritersAsPathsWithTheirType) {
    engine::BuiltRoots built = engine::BuildFromText(run.GetWorld(), kEveryKind, "every_kind.json");
    ASSERT_TRUE(built.Ok()) << built.error;
    const AllKinds& read = *built.roots.at(0)->GetComponent<AllKinds>();
    PathRecorder recorder(run.GetRegistry());
    run.GetRegistry().FindClass<AllKinds>()->WriteFields(recorder, &read);
    ASSERT_EQ(recorder.assets.size(), 1u);
    // The type matches the template argument of the field, AssetRef<engine::DataAsset>.
    EXPECT_EQ(recorder.assets[0].first, std::type_index(typeid(engine::DataAsset)));
    EXPECT_EQ(recorder.assets[0].second, "tuning/hunter");
    // The path must come through WriteAssetPath alone; if it also came as text, a writer could not
    // tell it from an ordinary string.
    EXPECT_EQ(std::count(recorder.texts.begin(), recorder.texts.end(), "tuning/hunter"), 0);
    EXPECT_EQ(std::count(recorder.texts.begin(), recorder.texts.end(), "héllo \"q\""), 1);  // plain text stays text

    // The file writer still writes the path as text.
    EXPECT_NE(engine::WriteScene({built.roots[0]}).find("\"asset\": \"tuning/hunter\""), std::string::npos);
}

TEST_F(RegistryTest, SceneEventsCallOperationsByName) {
    engine::BuiltRoots built = engine::BuildFromText(run.GetWorld(), kEveryKind, "every_kind.json");
    ASSERT_TRUE(built.Ok()) << built.error;
    Object& root = *built.roots[0];
    const engine::SceneEvent& onClick = root.GetComponent<AllKinds>()->onClick;
    // Runs both authored calls: Add with 2 takes hits from 0 to 2, and SetActive with false turns
    // the child off.
    onClick.Invoke();
    EXPECT_EQ(root.GetComponent<sample::Probe>()->hits, 2);
    EXPECT_FALSE(root.FindChild("Child")->ActiveSelf());

    // Given a number, the calls that take one hear it; the others, and the authored event, keep theirs.
    root.FindChild("Child")->SetActive(true);
    // The 5 stands in for the authored 2, so hits goes from 2 to 7. SetActive still gets its
    // authored false, which shows because the child was turned on again just above.
    onClick.Invoke(5.0);
    EXPECT_EQ(root.GetComponent<sample::Probe>()->hits, 7);
    EXPECT_FALSE(root.FindChild("Child")->ActiveSelf());
    EXPECT_EQ(onClick.calls[0].argument.number, 2.0);
    // With no number given, the authored 2 is used again: 7 + 2 = 9.
    onClick.Invoke();
    EXPECT_EQ(root.GetComponent<sample::Probe>()->hits, 9);
}

// The target, probe and event point at the child, inside the tree being copied, while Outside is
// not part of it. The list of targets mixes both: its first entry must stay as it is, and its
// second, the original itself, must become the copy.
TEST_F(RegistryTest, CopyMovesInsideReferencesToTheCopyAndKeepsOutsideOnes) {
    engine::World& world = run.GetWorld();
    Object& outside = world.CreateObject("Outside");
    Object& original = world.CreateObject("Original");
    Object& child = world.CreateObject("Child", &original);
    auto& kinds = original.AddComponent<AllKinds>();
    auto& probe = child.AddComponent<sample::Probe>();
    kinds.target = child;
    kinds.probe = probe;
    kinds.targets = {outside, original};
    kinds.shape = std::make_unique<sample::Circle>();
    kinds.steps = {{1.0f, "a"}};
    // The braces give the target, the class, the operation and an empty argument, as Hit takes
    // none.
    kinds.onClick.calls.push_back({child, "sample::Probe", "Hit", {}});
    probe.other = outside;

    Object* copy = engine::Instantiate(original);
    ASSERT_NE(copy, nullptr);
    const auto& copied = *copy->GetComponent<AllKinds>();
    Object* copiedChild = copy->FindChild("Child");
    ASSERT_NE(copiedChild, nullptr);
    EXPECT_NE(copiedChild, &child);
    EXPECT_EQ(copied.target.Get(), copiedChild);
    EXPECT_EQ(copied.probe.Get(), copiedChild->GetComponent<sample::Probe>());
    EXPECT_EQ(copied.targets[0].Get(), &outside);
    EXPECT_EQ(copied.targets[1].Get(), copy);
    EXPECT_EQ(copiedChild->GetComponent<sample::Probe>()->other.Get(), &outside);
    // The copy keeps the derived class, although the field is only declared as a pointer to Shape.
    ASSERT_NE(dynamic_cast<sample::Circle*>(copied.shape.get()), nullptr);
    EXPECT_NE(copied.shape.get(), kinds.shape.get());  // deep
    EXPECT_EQ(copied.steps, kinds.steps);
    EXPECT_EQ(copied.onClick.calls[0].target.Get(), copiedChild);
}

TEST_F(RegistryTest, ClassesKnowTheirNamesBasesAndOperations) {
    engine::Registry& registry = run.GetRegistry();
    const engine::ClassInfo* circle = registry.FindClass("sample::Circle");
    ASSERT_NE(circle, nullptr);
    EXPECT_TRUE(circle->IsA("sample::Shape"));
    EXPECT_FALSE(registry.FindClass("sample::Shape")->IsA("sample::Circle"));
    EXPECT_TRUE(registry.FindClass("sample::Tuning")->IsA("engine::DataAsset"));
    EXPECT_TRUE(circle->FindField("sides", nullptr).has_value());  // inherited
    EXPECT_TRUE(registry.FindClass("sample::Probe")->FindOperation("Add", nullptr).has_value());
    Object& object = run.GetWorld().CreateObject("o");
    EXPECT_EQ(object.AddComponent<sample::Probe>().ClassName(), "sample::Probe");
    // The type is already registered as "sample::Probe", so a second registration throws even
    // under a new name.
    EXPECT_THROW(registry.Register<sample::Probe>("sample::Again"), std::logic_error);

    // Every class once, in registration order: the shape before the circle derived from it.
    std::vector<std::string> names;
    registry.ForEachClass([&](const engine::ClassInfo& type) { names.push_back(type.Name()); });
    EXPECT_EQ(names.size(), registry.ClassCount());
    const auto shape = std::find(names.begin(), names.end(), "sample::Shape");
    EXPECT_EQ(std::count(names.begin(), names.end(), "sample::Circle"), 1);
    // If the shape were missing, its iterator would be the end of the list and this would fail, so
    // the check also proves that it is there.
    EXPECT_LT(shape, std::find(names.begin(), names.end(), "sample::Circle"));
}

// The last argument of a table turns on flags: names joined by a bar are combined, with spaces
// around it allowed, so 2 and 4 give 6. Without it, the text must be one name in its exact case,
// or the number of a listed value.
TEST(EnumTable, ReadsNamesNumbersAndFlags) {
    const engine::EnumTable plain{"Mode", {{"Hide", 0}, {"Hunter", 2}}, false};
    const engine::EnumTable flags{"Items", {{"Burger", 2}, {"Cola", 4}}, true};
    int64_t value = -1;
    // The order around && matters: value is only looked at once Parse has succeeded and filled it.
    EXPECT_TRUE(plain.Parse("Hunter", value) && value == 2);
    EXPECT_TRUE(plain.Parse("0", value) && value == 0);
    EXPECT_FALSE(plain.Parse("1", value));  // not one of its values
    EXPECT_FALSE(plain.Parse("hunter", value));
    EXPECT_TRUE(flags.Parse("Burger | Cola", value) && value == 6);
    EXPECT_EQ(flags.Format(6), "Burger|Cola");
    // One unknown name fails the whole text, even beside a known one.
    EXPECT_FALSE(flags.Parse("Burger|Pizza", value));
}

TEST(CurveTest, HoldsEndsAndPassesThroughKeys) {
    // Each pair is a time and a value: sorted, the curve goes from 1 at time 0 to 5 at time 1 and
    // stays at 5 until time 2.
    const engine::Curve curve({{1, 5}, {0, 1}, {2, 5}});
    EXPECT_EQ(curve.Keys().front().time, 0.0f);  // sorted
    // Outside the keys the nearest end value holds: 1 before the first, 5 after the last.
    EXPECT_EQ(curve.Evaluate(-1), 1.0f);
    EXPECT_EQ(curve.Evaluate(1), 5.0f);
    EXPECT_EQ(curve.Evaluate(9), 5.0f);
    // Halfway, a smooth step has covered half of the rise from 1 to 5: 1 + 0.5 * 4 = 3.
    EXPECT_NEAR(curve.Evaluate(0.5f), 3.0f, 1e-6);  // flat tangents: smooth step between the keys
}

}  // namespace
