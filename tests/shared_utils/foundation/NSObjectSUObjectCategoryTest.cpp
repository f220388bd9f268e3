/*
 * Checks that the dump-object slot of an NSObject starts empty, holds any value, and drops it when
 * a new value or an empty std::any is stored.
 */
#include "shared_utils/foundation/NSObject+SUObjectCategory.h"

#include <gtest/gtest.h>

namespace {

TEST(NSObjectSUObjectCategoryTest, SlotHoldsItsValueUntilCleared)
{
    NSObject button;
    EXPECT_FALSE(SUObjectCategory::dumpObject(button).has_value());

    auto model = std::make_shared<NSObject>();
    std::weak_ptr<NSObject> watched = model;
    SUObjectCategory::setDumpObject(button, model);
    // Once the local reference is gone only the slot can keep the model alive, so the unexpired
    // weak_ptr shows the slot holds a strong reference until 3 replaces it.
    model.reset();
    EXPECT_FALSE(watched.expired());
    EXPECT_EQ(std::any_cast<std::shared_ptr<NSObject>>(SUObjectCategory::dumpObject(button)), watched.lock());

    SUObjectCategory::setDumpObject(button, 3);
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(std::any_cast<int>(SUObjectCategory::dumpObject(button)), 3);

    SUObjectCategory::setDumpObject(button, std::any());
    EXPECT_FALSE(SUObjectCategory::dumpObject(button).has_value());
}

}
