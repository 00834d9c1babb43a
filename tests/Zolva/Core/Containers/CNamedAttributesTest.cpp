/*
 * Exercises a string-to-string attribute set: lookup, insertion, replacement, removal, iteration
 * and copying. ReadPairs turns a set into a std::map by walking its two iterators side by side,
 * and the iteration and copy tests compare these maps. CWithoutIterators supplies the opposite
 * case, a source that cannot be walked. Throughout, an absent name reads as null while an empty
 * value reads as "".
 */
#include "Zolva/Core/Containers/CNamedAttributes.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

using Zolva::Containers::CNamedAttributes;
using Zolva::Containers::IConstNamedAttributes;
using Zolva::Containers::IConstValueIterator;

namespace {

// A sorted map makes the comparisons independent of the order in which a set yields its entries.
typedef std::map<std::string, std::string> Pairs;

// The pairs of a set, read by stepping its names and values iterators together.
Pairs ReadPairs(const IConstNamedAttributes& attributes)
{
    Pairs pairs;
    std::unique_ptr<IConstValueIterator<char const*>> names(attributes.CreateNamesIterator());
    std::unique_ptr<IConstValueIterator<char const*>> values(attributes.CreateValuesIterator());
    if (!names || !values)
        return pairs;
    // A new iterator has no current element, so both must be moved to the first one before
    // reading.
    names->MoveToFirst();
    values->MoveToFirst();
    while (!names->IsAtEnd() && !values->IsAtEnd())
    {
        // A name that comes up twice makes emplace report false and fails the test.
        EXPECT_TRUE(pairs.emplace(names->GetCurrent(), values->GetCurrent()).second) << names->GetCurrent();
        names->MoveToNext();
        values->MoveToNext();
    }
    // The loop stops when either iterator ends, so this catches one sequence being longer than the
    // other.
    EXPECT_TRUE(names->IsAtEnd() && values->IsAtEnd());
    return pairs;
}

// A read-only set that hands out no iterators.
class CWithoutIterators : public IConstNamedAttributes
{
public:
    // Any name finds a value here, so only the missing iterators make the set look empty to a
    // copy.
    const char* GetValue(const char*) const override { return "v"; }
    IConstValueIterator<char const*>* CreateNamesIterator() const override { return nullptr; }
    IConstValueIterator<char const*>* CreateValuesIterator() const override { return nullptr; }
};

} // namespace

TEST(CNamedAttributes, GetValue_GivesTheTextEmptyForNullOrEmptyValuesAndNullWhenAbsent)
{
    CNamedAttributes set;
    EXPECT_EQ(nullptr, set.GetValue("a"));
    EXPECT_EQ(nullptr, set.GetValue(nullptr));
    set.SetValue("a", "1");
    set.SetValue("nullValue", nullptr);
    set.SetValue("emptyValue", "");
    EXPECT_STREQ("1", set.GetValue("a"));
    // A null value is stored as an empty text, so the name is present and must not read as null.
    ASSERT_NE(nullptr, set.GetValue("nullValue"));
    EXPECT_STREQ("", set.GetValue("nullValue"));
    ASSERT_NE(nullptr, set.GetValue("emptyValue"));
    EXPECT_STREQ("", set.GetValue("emptyValue"));
    EXPECT_EQ(nullptr, set.GetValue("b"));
    EXPECT_EQ(nullptr, set.GetValue(nullptr));
    EXPECT_EQ(3, set.GetCount());
}

TEST(CNamedAttributes, SetValue_IgnoresEmptyAndNullNamesAndReplacesExistingValues)
{
    CNamedAttributes set;
    set.SetValue("", "x");
    set.SetValue(nullptr, "x");
    EXPECT_EQ(0, set.GetCount());
    EXPECT_EQ(nullptr, set.GetValue(""));

    set.SetValue("Width", "1");
    set.SetValue("Width", "22");
    // Names are case-sensitive, so this adds a second entry instead of replacing "Width".
    set.SetValue("width", "3");
    EXPECT_EQ(2, set.GetCount());
    EXPECT_STREQ("22", set.GetValue("Width"));
    EXPECT_STREQ("3", set.GetValue("width"));
    set.SetValue("Width", nullptr);
    EXPECT_STREQ("", set.GetValue("Width"));
    EXPECT_EQ(2, set.GetCount());
}

TEST(CNamedAttributes, SetValue_TakesValuesThatLieInsideTheSet)
{
    CNamedAttributes set;
    set.SetValue("k", "a value long enough to live on the heap");
    // Each new entry may grow the map while its value is still the text of another entry.
    for (int i = 0; i < 200; ++i)
        set.SetValue(("k" + std::to_string(i)).c_str(), set.GetValue("k"));
    // Replaces a value with its own stored text, which must not be lost before it has been copied.
    set.SetValue("k", set.GetValue("k"));
    // The entries are "k" plus "k0" to "k199".
    EXPECT_EQ(201, set.GetCount());
    EXPECT_STREQ("a value long enough to live on the heap", set.GetValue("k199"));
    EXPECT_STREQ("a value long enough to live on the heap", set.GetValue("k"));
}

TEST(CNamedAttributes, RemoveValueAndClear_ForgetNames)
{
    CNamedAttributes set;
    // Removing an unknown or null name must be harmless, both on an empty set and on a filled one
    // below.
    set.RemoveValue("absent");
    set.RemoveValue(nullptr);
    for (int i = 0; i < 100; ++i)
        set.SetValue(("n" + std::to_string(i)).c_str(), std::to_string(i).c_str());
    set.RemoveValue("absent");
    set.RemoveValue(nullptr);
    EXPECT_EQ(100, set.GetCount());
    // Removes the even-numbered names, so 50 of 100 remain; n10 is gone and n11 stays.
    for (int i = 0; i < 100; i += 2)
        set.RemoveValue(("n" + std::to_string(i)).c_str());
    EXPECT_EQ(50, set.GetCount());
    EXPECT_EQ(nullptr, set.GetValue("n10"));
    EXPECT_STREQ("11", set.GetValue("n11"));

    set.Clear();
    EXPECT_EQ(0, set.GetCount());
    EXPECT_EQ(nullptr, set.GetValue("n11"));
    // A cleared set must accept new entries.
    set.SetValue("again", "1");
    EXPECT_STREQ("1", set.GetValue("again"));
}

TEST(CNamedAttributes, Iterators_StartWithoutCurrentAndWalkNamesAndValuesInStep)
{
    CNamedAttributes set;
    {
        // An empty set still hands out an iterator, which is at its end even after MoveToFirst.
        std::unique_ptr<IConstValueIterator<char const*>> names(set.CreateNamesIterator());
        names->MoveToFirst();
        EXPECT_TRUE(names->IsAtEnd());
    }
    Pairs expected;
    for (int i = 0; i < 50; ++i)
    {
        // 7 and 50 share no factor, so the 50 steps give 50 distinct names in scattered order: 0,
        // 7, 14 and so on, with i = 8 giving 56 % 50 = 6.
        const std::string name = "name" + std::to_string(i * 7 % 50);
        const std::string value = "value" + std::to_string(i);
        set.SetValue(name.c_str(), value.c_str());
        expected[name] = value;
    }
    std::unique_ptr<IConstValueIterator<char const*>> names(set.CreateNamesIterator());
    // The set has 50 entries, yet the iterator reports its end until MoveToFirst is called.
    EXPECT_TRUE(names->IsAtEnd());
    EXPECT_EQ(expected, ReadPairs(set));
}

TEST(CNamedAttributes, CopiesAndAssignments_CopyEveryPair)
{
    CNamedAttributes source;
    source.SetValue("a", "1");
    source.SetValue("b", "");
    const Pairs expected = ReadPairs(source);

    CNamedAttributes copy(source);
    EXPECT_EQ(expected, ReadPairs(copy));
    // Going through the interface type exercises copying from any read-only set, not just from
    // another CNamedAttributes.
    const IConstNamedAttributes& asInterface = source;
    CNamedAttributes fromInterface(asInterface);
    EXPECT_EQ(expected, ReadPairs(fromInterface));

    CNamedAttributes assigned;
    // The old entry must vanish, since assignment replaces the contents and does not merge.
    assigned.SetValue("old", "x");
    assigned = asInterface;
    EXPECT_EQ(expected, ReadPairs(assigned));
    // Self-assignment must keep the pairs; clearing the target before reading the source would
    // lose them. The next assignment repeats this through the interface.
    assigned = std::as_const(assigned);
    EXPECT_EQ(expected, ReadPairs(assigned));
    assigned = static_cast<const IConstNamedAttributes&>(assigned);
    EXPECT_EQ(expected, ReadPairs(assigned));

    // The copy holds its own texts, so a later change to the source does not reach it.
    source.SetValue("a", "changed");
    EXPECT_STREQ("1", copy.GetValue("a"));

    // A source without iterators contributes nothing.
    CNamedAttributes fromOpaque{CWithoutIterators()};
    EXPECT_EQ(0, fromOpaque.GetCount());
}
