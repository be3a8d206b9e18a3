/*
 * Exercises the pool directly, by filling, freeing and refilling raw slots, and then through a
 * world, where the addresses of created objects show the same tight spacing and reuse of freed
 * memory. Both tests compare addresses, so they depend on the exact order of allocations and
 * frees.
 */
#include "engine/core/object_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/run.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define POOL_TEST_ASAN 1
#endif
#endif
#ifdef POOL_TEST_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace {

TEST(ObjectPool, HandsOutWholeLinesOneAfterAnotherAndReusesAFreedSlotFirst) {
    engine::ObjectPool pool(100);  // two cache lines a slot
    std::vector<char*> slots;
    for (int i = 0; i < 300; ++i) {  // across several blocks
        slots.push_back(static_cast<char*>(pool.Allocate()));
        std::memset(slots.back(), i & 0xff, 100);  // every byte of a slot is usable
    }
    EXPECT_EQ(pool.LiveCount(), 300u);
    EXPECT_EQ(std::set<char*>(slots.begin(), slots.end()).size(), slots.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        EXPECT_EQ(reinterpret_cast<uintptr_t>(slots[i]) % 64, 0u) << i;
        // Read only after all 300 fills, so a later slot reaching into this one would have changed
        // its last byte. Fill values repeat after 256 slots, but neighbours differ.
        EXPECT_EQ(slots[i][99], static_cast<char>(i & 0xff)) << "slots overlap at " << i;
    }
    EXPECT_EQ(slots[1] - slots[0], 128) << "consecutive slots are adjacent";

    pool.Free(slots[7]);
    pool.Free(slots[42]);
    EXPECT_EQ(pool.LiveCount(), 298u);
#ifdef POOL_TEST_ASAN
    EXPECT_TRUE(__asan_address_is_poisoned(slots[42])) << "a freed slot is unreadable";
#endif
    // The last slot freed comes back first. With both taken again all 300 are live, so the loop
    // below frees each exactly once.
    EXPECT_EQ(pool.Allocate(), slots[42]);
    EXPECT_EQ(pool.Allocate(), slots[7]);
    for (char* slot : slots)
        pool.Free(slot);
    EXPECT_EQ(pool.LiveCount(), 0u);
}

TEST(ObjectPool, ObjectsMadeTogetherLieTogetherAndTheirSlotsComeBack) {
    engine::Run run;
    engine::World& world = run.GetWorld();
    std::vector<engine::Object*> made;
    for (int i = 0; i < 3; ++i)
        made.push_back(&world.CreateObject("o"));
    const auto gap = reinterpret_cast<char*>(made[2]) - reinterpret_cast<char*>(made[1]);
    EXPECT_EQ(reinterpret_cast<char*>(made[1]) - reinterpret_cast<char*>(made[0]), gap);
    // Rounding a slot up to 64 bytes adds at most 63, so objects further apart would not be
    // neighbours. A negative gap turns into a huge size_t and fails too.
    EXPECT_LT(static_cast<size_t>(gap), sizeof(engine::Object) + 64);

    const engine::Handle<engine::Object> old = made[1]->Self();
    world.DestroyNow(*made[1]);
    engine::Object& next = world.CreateObject("next");
    EXPECT_EQ(&next, made[1]) << "the freed slot is the next one used";
    EXPECT_EQ(next.Name(), "next");
    EXPECT_FALSE(old) << "a handle to the destroyed object stays empty though its memory holds another";
    EXPECT_EQ(made[0]->Self().Get(), made[0]);
}

}  // namespace
