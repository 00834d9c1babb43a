/*
 * Checks that a CDirty starts clean, stays dirty when set twice, passes its state to a copy and is
 * clean after a single clear.
 */
#include "Zolva/Core/Core/Flags/CDirty.h"

#include <gtest/gtest.h>

using namespace Zolva::Core;

TEST(CDirty, StartsCleanAndFollowsSetAndClear)
{
    CDirty dirty;
    IDirty& flag = dirty;
    EXPECT_FALSE(flag.IsDirty());
    flag.SetDirty();
    flag.SetDirty();
    EXPECT_TRUE(flag.IsDirty());
    CDirty copy(dirty);
    EXPECT_TRUE(copy.IsDirty());
    flag.ClearDirty();
    EXPECT_FALSE(flag.IsDirty());
}
