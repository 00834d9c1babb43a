/*
 * Checks a list in which each position is mapped by hand to a source list and an index in it, so
 * elements of several sources can be mixed in a chosen order and writes reach the source.
 */
#include "Zolva/Core/Containers/TVectorMapper.h"
#include "Zolva/Core/CoreUtilities/TDynamicCollection.h"
#include "Zolva/Core/Core/Flags/CDirty.h"

#include <gtest/gtest.h>

using namespace Zolva::Core;
using namespace Zolva::Containers;

TEST(TVectorMapper, GathersElementsFromSeveralSources)
{
    Zolva::CoreUtilities::TDynamicCollection<CDirty, IDirty> left(2), right(3);
    TVectorMapper<IDirty> mapper;
    EXPECT_EQ(0, mapper.GetCount());
    // Three slots give the list its count of 3.
    mapper.GetMapping().Resize(3, true);
    mapper.SetMapping(0, &right, 2);
    mapper.SetMapping(1, &left, 0);
    mapper.SetMapping(2, &right, 0);
    IVector<IDirty>& list = mapper;
    ASSERT_EQ(3, list.GetCount());
    EXPECT_EQ(&right.GetItem(2), &list.GetItem(0));
    list.GetItem(1).SetDirty();
    EXPECT_TRUE(left.GetItem(0).IsDirty());
    const IConstVector<IDirty>& constList = mapper;
    EXPECT_EQ(&right.GetItem(0), &constList.GetItem(2));
}
