/*
 * Checks that a value list built on stored string pointers hands out the pointed-to strings
 * themselves, so a later change to a string shows through the list, and that ending the list
 * leaves the strings alone.
 */
#include "Zolva/Core/Containers/TPointersValueVector.h"

#include <gtest/gtest.h>

#include <string>

using namespace Zolva::Containers;

TEST(TPointersValueVector, ReadsThroughPointersWithoutOwningThem)
{
    std::string first = "one";
    std::string second = "two";
    {
        TPointersValueVector<std::string> values;
        values.GetPointers().Resize(2, true);
        values.GetPointers()[0] = &second;
        values.GetPointers()[1] = &first;
        const IConstValueVector<const std::string&>& list = values;
        ASSERT_EQ(2, list.GetCount());
        EXPECT_EQ(&second, &list.GetValue(0));
        first = "changed";
        EXPECT_EQ("changed", list.GetValue(1));
    }
    EXPECT_EQ("two", second); // still alive and untouched
}
