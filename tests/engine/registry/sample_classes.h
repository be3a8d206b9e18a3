/*
 * Supplies sample types for the registry to handle: enums, plain structs, a base with a derived
 * class, components and data assets. Static Describe functions list fields and operations under
 * the names that scene text uses, and one function at the end registers the types, which has to
 * happen before such text is built. The static log pointer and load counter are shared by the
 * whole program, so they carry over from one test to the next unless a test resets them.
 */
#pragma once

// Small registered classes shared by the registry and content tests.

#include <memory>
#include <string>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/registry/registry.h"

namespace sample {

enum class Mode { Hide = 0, Collect = 1, Hunter = 2 };
// Each value is a bit of its own, so they can be combined. None is 1 and not 0, so it is a bit
// like the others.
enum class Items { None = 1, Burger = 2, Cola = 4, Radar = 8 };

// Still an aggregate, so {1.0f, "a"} fills the members in their declared order. The comparison
// lets tests compare whole lists and maps of steps.
struct Step {
    float duration = 0.4f;
    std::string label;
    bool operator==(const Step&) const = default;
    static void Describe(engine::Class<Step>& type) {
        type.Field("duration", &Step::duration).Field("label", &Step::label);
    }
};

struct Shape {
    // Lets a Circle be deleted through a pointer to Shape, and makes the type polymorphic, which
    // dynamic_cast needs.
    virtual ~Shape() = default;
    int sides = 0;
    static void Describe(engine::Class<Shape>& type) { type.Field("sides", &Shape::sides); }
};
struct Circle : Shape {
    float radius = 1.0f;
    // Naming the base lets a lookup on Circle find "sides" as well.
    static void Describe(engine::Class<Circle>& type) { type.Base<Shape>().Field("radius", &Circle::radius); }
};

/// Counts its hooks into a shared log so tests can see what ran.
class Probe : public engine::Component {
public:
    // Not owned. While it is null nothing is recorded; a test that points it at a local list must
    // set it back before that list is gone.
    static std::vector<std::string>* log;
    std::string label;
    engine::Handle<engine::Object> other;
    // Not listed in Describe, so it is not a field that scene text can set.
    int hits = 0;
    void Hit() { ++hits; }
    void Add(int amount) { hits += amount; }
    static void Describe(engine::Class<Probe>& type) {
        type.Field("label", &Probe::label)
            .Field("other", &Probe::other)
            .Operation("Hit", &Probe::Hit)
            .Operation("Add", &Probe::Add);
    }

protected:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }

private:
    // Adds lines such as "p.create" for the label "p". The label is read when the hook runs, so a
    // label set later does not change earlier lines.
    void Note(const char* what) {
        if (log) log->push_back(label + "." + what);
    }
};

/// A component with a field of every kind.
class AllKinds : public engine::Component {
public:
    bool flag = false;
    int8_t tiny = 0;
    uint16_t small = 0;
    int32_t whole = 0;
    int64_t wide = 0;
    uint64_t huge = 0;
    float ratio = 0.0f;
    double precise = 0.0;
    std::string text;
    Mode mode = Mode::Hide;
    Items items = Items::None;
    glm::vec2 v2{0.0f};
    glm::vec3 v3{0.0f};
    glm::vec4 v4{0.0f};
    // The constructor takes w first, so this is the identity rotation.
    glm::quat rotation{1, 0, 0, 0};
    engine::Color color;
    engine::Curve curve;
    engine::TileRows tiles;
    std::vector<int> numbers;
    std::vector<std::vector<std::string>> nested;
    engine::OrderedMap<std::string, float> byName;
    engine::OrderedMap<Mode, float> byMode;
    engine::OrderedMap<int, Step> byId;
    Step step;
    std::vector<Step> steps;
    // Held by pointer so that it can be a class derived from Shape; null means no shape.
    std::unique_ptr<Shape> shape;
    std::vector<std::shared_ptr<Shape>> shapes;
    engine::Handle<engine::Object> target;
    engine::Handle<Probe> probe;
    std::vector<engine::Handle<engine::Object>> targets;
    engine::AssetRef<engine::DataAsset> asset;
    engine::SceneEvent onClick;

    // A new member needs a line here as well, or scene text can neither set it nor show it.
    static void Describe(engine::Class<AllKinds>& type) {
        type.Field("flag", &AllKinds::flag)
            .Field("tiny", &AllKinds::tiny)
            .Field("small", &AllKinds::small)
            .Field("whole", &AllKinds::whole)
            .Field("wide", &AllKinds::wide)
            .Field("huge", &AllKinds::huge)
            .Field("ratio", &AllKinds::ratio)
            .Field("precise", &AllKinds::precise)
            .Field("text", &AllKinds::text)
            .Field("mode", &AllKinds::mode)
            .Field("items", &AllKinds::items)
            .Field("v2", &AllKinds::v2)
            .Field("v3", &AllKinds::v3)
            .Field("v4", &AllKinds::v4)
            .Field("rotation", &AllKinds::rotation)
            .Field("color", &AllKinds::color)
            .Field("curve", &AllKinds::curve)
            .Field("tiles", &AllKinds::tiles)
            .Field("numbers", &AllKinds::numbers)
            .Field("nested", &AllKinds::nested)
            .Field("byName", &AllKinds::byName)
            .Field("byMode", &AllKinds::byMode)
            .Field("byId", &AllKinds::byId)
            .Field("step", &AllKinds::step)
            .Field("steps", &AllKinds::steps)
            .Field("shape", &AllKinds::shape)
            .Field("shapes", &AllKinds::shapes)
            .Field("target", &AllKinds::target)
            .Field("probe", &AllKinds::probe)
            .Field("targets", &AllKinds::targets)
            .Field("asset", &AllKinds::asset)
            .Field("onClick", &AllKinds::onClick);
    }
};

/// A data asset with an authored table, counting its load hook.
class Tuning : public engine::DataAsset {
public:
    static int loads;
    std::string kind;
    engine::OrderedMap<std::string, float> attributes;
    static void Describe(engine::Class<Tuning>& type) {
        type.Field("kind", &Tuning::kind).Field("attributes", &Tuning::attributes);
    }

protected:
    void OnLoaded() override { ++loads; }
};
// An asset class unrelated to Tuning, with no fields of its own to describe.
class OtherAsset : public engine::DataAsset {};

inline void RegisterSampleClasses(engine::Registry& registry) {
    registry.RegisterEnum<Mode>("sample::Mode",
                                {{"Hide", Mode::Hide}, {"Collect", Mode::Collect}, {"Hunter", Mode::Hunter}});
    // The true at the end makes this a set of flags, so "Burger|Radar" can be read and written.
    registry.RegisterEnum<Items>(
        "sample::Items",
        {{"None", Items::None}, {"Burger", Items::Burger}, {"Cola", Items::Cola}, {"Radar", Items::Radar}}, true);
    registry.Register<Step>("sample::Step");
    // Registered before Circle, which the registry test checks by position.
    registry.Register<Shape>("sample::Shape");
    registry.Register<Circle>("sample::Circle");
    registry.Register<Probe>("sample::Probe");
    registry.Register<AllKinds>("sample::AllKinds");
    registry.Register<Tuning>("sample::Tuning");
    registry.Register<OtherAsset>("sample::OtherAsset");
}

}  // namespace sample
