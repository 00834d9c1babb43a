/*
 * Drives the iterators over a boost hash map and std::list, with converters that pick out the key,
 * the mapped value or the object behind a stored pointer. A new iterator has no current element,
 * so a walk begins with MoveToFirst or MoveToLast and reads GetCurrent while IsAtEnd is false.
 * Writes made through the writable iterators are checked afterwards in the container or in the
 * objects its pointers lead to.
 */
#include "Zolva/Core/Containers/TMapKeyConverter.h"
#include "Zolva/Core/Containers/TMappedValueConverter.h"
#include "Zolva/Core/Containers/TStd2WaysIterator.h"
#include "Zolva/Core/Containers/TStdConstIterator.h"
#include "Zolva/Core/Containers/TStdConstValueIterator.h"
#include "Zolva/Core/Containers/TStdIterator.h"
#include "Zolva/Core/Core/Ownership/TPointerToRefConverter.h"

#include <boost/unordered_map.hpp>
#include <gtest/gtest.h>

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Zolva::Core;
using namespace Zolva::Containers;

namespace {

typedef boost::unordered_map<std::string, int> Map;
typedef boost::unordered_map<std::string, int*> PointerMap;

// Restarts the iterator with MoveToFirst, so one that has been used before can be passed in; it is
// left at the end.
template <class Iterator>
std::vector<int> WalkForward(Iterator& it)
{
    std::vector<int> seen;
    for (it.MoveToFirst(); !it.IsAtEnd(); it.MoveToNext())
        seen.push_back(it.GetCurrent());
    return seen;
}

} // namespace

TEST(TStdIterator, EmptyContainersAreAtEndAfterMoveToFirst)
{
    Map map;
    std::list<int> list;
    TStdConstIterator<int, Map, TMappedValueConverter<>> mapConst(&map);
    TStdIterator<int, Map, TMappedValueConverter<>> mapWritable(&map);
    TStdConstValueIterator<std::string, Map, TMapKeyConverter> names(&map);
    TStd2WaysIterator<int, std::list<int>> twoWays(&list);
    // A null container is treated like an empty one: MoveToFirst leaves the iterator at the end.
    TStdConstIterator<int, std::list<int>> listConst(nullptr);

    EXPECT_TRUE(mapConst.IsAtEnd()); // a new iterator has no current element
    mapConst.MoveToFirst();
    mapWritable.MoveToFirst();
    names.MoveToFirst();
    twoWays.MoveToFirst();
    listConst.MoveToFirst();
    EXPECT_TRUE(mapConst.IsAtEnd());
    EXPECT_TRUE(mapWritable.IsAtEnd());
    EXPECT_TRUE(names.IsAtEnd());
    EXPECT_TRUE(twoWays.IsAtEnd());
    EXPECT_TRUE(listConst.IsAtEnd());
    twoWays.MoveToLast();
    EXPECT_TRUE(twoWays.IsAtEnd());
    mapWritable.MoveToNext(); // stays at the end
    EXPECT_TRUE(mapWritable.IsAtEnd());
}

TEST(TStdIterator, HashMapWalkVisitsEveryEntryOnce)
{
    Map map;
    for (int i = 0; i < 50; ++i)
        map["key" + std::to_string(i)] = i;

    TStdConstIterator<int, Map, TMappedValueConverter<>> values(&map);
    std::vector<int> seen = WalkForward(values);
    // One slot for each value from 0 to 49. A hash map promises no order, so visits are counted
    // instead of comparing sequences: a skipped entry would leave a 0, a repeated one a 2.
    std::vector<int> counts(50, 0);
    for (int v : seen)
        ++counts[v];
    EXPECT_EQ(std::vector<int>(50, 1), counts);

    TStdConstValueIterator<std::string, Map, TMapKeyConverter> names(&map);
    std::map<std::string, int> namesSeen;
    for (names.MoveToFirst(); !names.IsAtEnd(); names.MoveToNext())
        ++namesSeen[names.GetCurrent()];
    ASSERT_EQ(50u, namesSeen.size());
    for (const auto& entry : namesSeen)
        EXPECT_EQ(1, entry.second) << entry.first;

    values.MoveToFirst();
    // Ends the walk early, while the iterator still stands on the first of 50 entries.
    values.MoveToEnd();
    EXPECT_TRUE(values.IsAtEnd());
}

TEST(TStdIterator, WritableIteratorChangesElementsAndConvertsPointers)
{
    int a = 1, b = 2;
    PointerMap map;
    map["a"] = &a;
    map["b"] = &b;
    // The converters are nested: the outer one takes the int* out of the map entry, the inner one
    // turns it into int&. The multiplication therefore reaches a and b, and the pointers in the
    // map stay as they are.
    TStdIterator<int, PointerMap, TMappedValueConverter<TPointerToRefConverter>> it(&map);
    for (it.MoveToFirst(); !it.IsAtEnd(); it.MoveToNext())
        it.GetCurrent() *= 10;
    EXPECT_EQ(10, a);
    EXPECT_EQ(20, b);

    std::list<int> list = {1, 2, 3};
    TStdIterator<int, std::list<int>> listIt(&list);
    for (listIt.MoveToFirst(); !listIt.IsAtEnd(); listIt.MoveToNext())
        ++listIt.GetCurrent();
    EXPECT_EQ((std::list<int>{2, 3, 4}), list);
}

TEST(TStd2WaysIterator, WalksBothWaysAndStopsAtEitherEnd)
{
    std::list<int> list = {1, 2, 3};
    TStd2WaysIterator<int, std::list<int>> it(&list);
    I2WaysIterator<int>& walker = it;
    std::vector<int> backwards;
    for (walker.MoveToLast(); !walker.IsAtEnd(); walker.MoveToPrevious())
        backwards.push_back(walker.GetCurrent());
    EXPECT_EQ((std::vector<int>{3, 2, 1}), backwards);
    walker.MoveToPrevious(); // stays without a current element
    EXPECT_TRUE(walker.IsAtEnd());
    // The iterator has run off the front by now, yet MoveToFirst inside the walk makes it usable
    // again.
    EXPECT_EQ((std::vector<int>{1, 2, 3}), WalkForward(it));

    walker.MoveToFirst();
    walker.MoveToNext();
    walker.MoveToPrevious();
    EXPECT_EQ(1, walker.GetCurrent());

    std::list<const char*> names = {"x", "y"};
    TStdConstValueIterator<const char*, std::list<const char*>> nameIt(&names);
    nameIt.MoveToFirst();
    EXPECT_STREQ("x", nameIt.GetCurrent());
}
