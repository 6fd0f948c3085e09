/*
 * Checks that a Ref and its copies notice when their object is destroyed, after which they test
 * false, give null from Get() and throw on access, and that refs compare across base and derived
 * types.
 */
#include "engine/core/object.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

class Thing : public Object {
public:
    int value = 7;
};

TEST(RefTest, TestsFalseOnceItsObjectIsDestroyed) {
    auto thing = std::make_unique<Thing>();
    Ref<Thing> ref(thing.get());
    // Copied while the object lives, so the copy must learn of the destruction too.
    Ref<Thing> copy = ref;
    EXPECT_TRUE(ref);
    EXPECT_EQ(ref->value, 7);
    thing.reset();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(copy);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_THROW((void)ref->value, MissingReferenceError);
}

TEST(RefTest, DefaultAndNullReferencesAreEmpty) {
    Ref<Thing> empty;
    EXPECT_FALSE(empty);
    EXPECT_TRUE(empty == nullptr);
    Thing thing;
    Ref<Object> base = Ref<Thing>(&thing);
    EXPECT_TRUE(base == Ref<Thing>(&thing));
}

TEST(RefTest, ObjectsHaveDistinctIds) {
    Thing a;
    Thing b;
    EXPECT_NE(a.InstanceId(), b.InstanceId());
}

}  // namespace
}  // namespace engine
