/*
 * Covers a resolver that looks up a key inside a domain by asking its sources in turn and
 * converting their raw text to the requested type. A source that lacks the key, or whose text does
 * not convert, is passed over for the next one. Results are cached until the domain gets another
 * source. The file also covers the JSON and enum converters that turn text into tables and flag
 * values.
 */
#include "foundation/config/config_resolver.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "foundation/config/config_sources.h"
#include "foundation/config/json_converter.h"

namespace game::TrevikGames::Core {
namespace {

using Entry = FallbackSource::FallbackEntry;

// Wraps the entries in a shared pointer, the form RegisterSource takes. An entry starts with the
// key and its raw text.
std::shared_ptr<FallbackSource> Fallback(std::vector<Entry> entries) {
    return std::make_shared<FallbackSource>(std::move(entries));
}

TEST(ConfigResolver, LayersFallThroughAndCacheUntilASourceArrives) {
    ConfigResolver resolver;
    // Starts at -1 to show that a failed TryResolve overwrites the output with 0.
    int number = -1;
    EXPECT_FALSE(resolver.TryResolve("d", "k", number));  // nothing registered yet
    EXPECT_EQ(number, 0);

    resolver.RegisterSource("d", Fallback({{"k", "5", "remote_k"}}));
    EXPECT_EQ(resolver.ResolveOrThrow<int>("d", "k"), 5);

    // Letters from the remote layer cannot be an int: the int falls through to 5, the text takes the letters.
    resolver.RegisterSource("d", std::make_shared<RemoteSource>(ConfigMap{{"k", "abc"}}));
    EXPECT_EQ(resolver.ResolveOrThrow<int>("d", "k"), 5);
    // The same key has two answers, 5 as a number and abc as text, so a cached value must not be
    // shared between types.
    EXPECT_EQ(resolver.ResolveOrThrow<std::string>("d", "k"), "abc");

    // Another domain: a cached 5, then a remote 7 drops the domain's cache.
    resolver.RegisterSource("e", Fallback({{"k", "5", ""}}));
    EXPECT_EQ(resolver.ResolveOrThrow<int>("e", "k"), 5);
    resolver.RegisterSource("e", std::make_shared<RemoteSource>(ConfigMap{{"k", "7"}}));
    EXPECT_EQ(resolver.ResolveOrThrow<int>("e", "k"), 7);
}

TEST(ConfigResolver, ConvertersReadTextTheSameEverywhere) {
    // One raw text read as three types. Outer spaces are ignored throughout. An int takes a sign
    // and digits, with no separators, point or exponent, and 2147483648 fails because it is one
    // above the int maximum. A float accepts all of those forms. A bool takes true or false in any
    // letter case, but not 1 or yes. A failed read leaves 0 or false.
    const struct {
        const char* raw;
        bool intOk;
        int intValue;
        bool floatOk;
        float floatValue;
        bool boolOk;
        bool boolValue;
    } cases[] = {
        {" -12 ", true, -12, true, -12.0f, false, false},
        {"+3", true, 3, true, 3.0f, false, false},
        {"1,000", false, 0, true, 1000.0f, false, false},
        {"1.0", false, 0, true, 1.0f, false, false},
        {"1,000.5", false, 0, true, 1000.5f, false, false},
        {"1e3", false, 0, true, 1000.0f, false, false},
        {"2147483648", false, 0, true, 2147483648.0f, false, false},
        {" TRUE ", false, 0, false, 0.0f, true, true},
        {"false", false, 0, false, 0.0f, true, false},
        {"1", true, 1, true, 1.0f, false, false},
        {"yes", false, 0, false, 0.0f, false, false},
    };
    for (const auto& c : cases) {
        // A fresh resolver per row, so no cached value or earlier source can answer for the next
        // text.
        ConfigResolver resolver;
        resolver.RegisterSource("d", Fallback({{"k", c.raw, ""}}));
        int i = 0;
        float f = 0;
        bool b = false;
        EXPECT_EQ(resolver.TryResolve("d", "k", i), c.intOk) << c.raw;
        EXPECT_EQ(i, c.intValue) << c.raw;
        EXPECT_EQ(resolver.TryResolve("d", "k", f), c.floatOk) << c.raw;
        EXPECT_FLOAT_EQ(f, c.floatValue) << c.raw;
        EXPECT_EQ(resolver.TryResolve("d", "k", b), c.boolOk) << c.raw;
        EXPECT_EQ(b, c.boolValue) << c.raw;
    }
}

struct Placement {
    std::string id;
    int weight = 0;
};
// Found by the JSON library through argument lookup, so it must share a namespace with Placement.
// It throws if a member is missing or has the wrong type, which the converter has to treat as text
// that does not convert.
void from_json(const nlohmann::ordered_json& json, Placement& placement) {
    json.at("id").get_to(placement.id);
    json.at("weight").get_to(placement.weight);
}

TEST(ConfigResolver, JsonTablesFallThroughOnNullOrBrokenTextAndAreCachedAsOneObject) {
    using Table = std::shared_ptr<const Placement>;
    // Four ways to have no table: valid JSON that is null, broken JSON, empty text, and an object
    // whose id is a number instead of a string.
    for (const char* bad : {"null", "{", "", "{\"id\": 3}"}) {
        ConfigResolver resolver;
        // Converters are registered per exact type, here the shared pointer and not Placement
        // itself.
        resolver.RegisterConverter<Table>(std::make_shared<JsonConverter<Placement>>());
        resolver.RegisterSource("ads", Fallback({{"table", R"({"id": "fallback", "weight": 1})", ""}}));
        resolver.RegisterSource("ads", std::make_shared<RemoteSource>(ConfigMap{{"table", bad}}));
        Table first, second;
        ASSERT_TRUE(resolver.TryResolve("ads", "table", first)) << bad;
        EXPECT_EQ(first->id, "fallback") << bad;
        ASSERT_TRUE(resolver.TryResolve("ads", "table", second));
        // The first pointer is still held, so equal addresses mean the table was not parsed a
        // second time.
        EXPECT_EQ(first.get(), second.get());
    }
}

TEST(ConfigResolver, OverridesNeedARuntimeSource) {
    ConfigResolver resolver;
    resolver.RegisterSource("d", Fallback({{"k", "5", ""}, {"other", "1", ""}}));
    resolver.SetOverride("d", "k", "9");  // no runtime source: ignored
    EXPECT_EQ(resolver.ResolveOrThrow<int>("d", "k"), 5);

    resolver.RegisterSource("d", std::make_shared<RuntimeSource>());
    // The runtime source is still empty, so a key without an override falls through to the
    // fallback's 1.
    EXPECT_EQ(resolver.ResolveOrThrow<int>("d", "other"), 1);
    resolver.SetOverride("d", "k", "9");
    EXPECT_EQ(resolver.ResolveOrThrow<int>("d", "k"), 9);
    // The override is stored as raw text and goes through the converters, so it reads as the
    // number 9 and as the text 9.
    EXPECT_EQ(resolver.ResolveOrThrow<std::string>("d", "k"), "9");
}

TEST(ConfigResolver, FallbackEntriesFirstWinsAndEmptyIsText) {
    ConfigResolver resolver;
    // The duplicate k keeps its first value, 1. The third entry exists with empty text, which is a
    // valid string but not a number.
    resolver.RegisterSource("d", Fallback({{"k", "1", ""}, {"k", "2", ""}, {"empty", "", ""}}));
    EXPECT_EQ(resolver.ResolveOrThrow<int>("d", "k"), 1);
    EXPECT_EQ(resolver.ResolveOrThrow<std::string>("d", "empty"), "");
    int number = 0;
    EXPECT_FALSE(resolver.TryResolve("d", "empty", number));
}

TEST(ConfigResolver, DefaultDomainIsTheFirstThatGotASource) {
    ConfigResolver resolver;
    resolver.RegisterSource(" ", Fallback({{"k", "0", ""}}));  // blank domain: ignored
    resolver.RegisterSource("A", Fallback({{"k", "1", ""}}));
    resolver.RegisterSource("B", Fallback({{"k", "2", ""}}));
    // Starts at 0, the value held by the blank domain's source; the 1 expected below shows that
    // domain A became the default.
    int number = 0;
    ASSERT_TRUE(resolver.TryResolve("k", number));
    EXPECT_EQ(number, 1);
}

TEST(ConfigResolver, ResolveOrThrowNamesKeyAndDomain) {
    ConfigResolver resolver;
    // A try block instead of EXPECT_THROW, because the message is checked as well; FAIL covers the
    // case where nothing is thrown.
    try {
        resolver.ResolveOrThrow<int>("d", "k");
        FAIL() << "no error";
    } catch (const ConfigKeyNotFound& error) {
        EXPECT_STREQ(error.what(), "Cannot resolve key 'k' in domain 'd'.");
    }
}

enum class Mode { Hide = 0, Collect = 1, Hunter = 2 };
// The values are single bits, so names can be combined: A and C give 1 + 4 = 5.
enum class Kinds { None = 0, A = 1, B = 2, C = 4 };

}  // namespace
}  // namespace game::TrevikGames::Core

namespace game {
// A specialization must stand in a namespace that encloses its template, so the test's namespaces
// are closed above and reopened below. It also has to come before the first use of EnumConverter
// with Kinds.
template <>
struct EnumTable<TrevikGames::Core::Kinds> {
    using K = TrevikGames::Core::Kinds;
    static constexpr EnumEntry<K> kEntries[] = {{"None", K::None}, {"A", K::A}, {"B", K::B}, {"C", K::C}};
};
}  // namespace game

namespace game::TrevikGames::Core {
namespace {

// Numbers are not checked against the table: 12 is 8 + 4, and 8 has no name here. An unknown name
// or empty text fails.
TEST(EnumConverter, NamesIgnoreCaseCombineWithCommasAndTakeAnyNumber) {
    const struct {
        const char* raw;
        bool ok;
        int value;
    } cases[] = {{"a", true, 1}, {"A, c", true, 5}, {"12", true, 12}, {"D", false, 0}, {"", false, 0}};
    for (const auto& c : cases) {
        Kinds value{};
        EXPECT_EQ(EnumConverter<Kinds>{}.TryConvert(c.raw, value), c.ok) << c.raw;
        // The value is compared on success alone, so nothing is promised about the output of a
        // failed conversion.
        if (c.ok) EXPECT_EQ(static_cast<int>(value), c.value) << c.raw;
    }
}

}  // namespace
}  // namespace game::TrevikGames::Core
