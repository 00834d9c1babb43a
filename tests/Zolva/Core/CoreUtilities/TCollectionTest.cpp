/*
 * Checks a fixed-size collection that owns its concrete elements and shows them through an
 * interface-typed vector. Elements start as defaults or as copies of a source array, and
 * SetElement hands over a new object to own. The element class logs its value on destruction in a
 * shared static list, so that list must be cleared before each stretch a test measures.
 */
#include "Zolva/Core/CoreUtilities/TCollection.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Zolva::Containers;
using Zolva::CoreUtilities::TCollection;

namespace {

class IEvent
{
public:
    virtual ~IEvent() {}
    virtual int GetValue() const = 0;
};

// Virtual inheritance rules out a static_cast from the interface back to this class, hence the
// dynamic_cast in the test below.
class CEvent : public virtual IEvent
{
public:
    static std::vector<int> s_Destroyed;
    CEvent() : m_Value(0) {}
    explicit CEvent(int value) : m_Value(value) {}
    CEvent(const CEvent& other) : m_Value(other.m_Value) {}
    ~CEvent() override { s_Destroyed.push_back(m_Value); }
    int GetValue() const override { return m_Value; }
    int m_Value;
};
std::vector<int> CEvent::s_Destroyed;

} // namespace

TEST(TCollection, WithoutSourceHoldsDefaultElements)
{
    TCollection<CEvent, IEvent, IConstVector<IEvent>> collection(2);
    const IConstVector<IEvent>& list = collection;
    ASSERT_EQ(2, list.GetCount());
    EXPECT_EQ(0, list.GetItem(0).GetValue());
    EXPECT_EQ(0, list.GetItem(1).GetValue());
    EXPECT_NE(&list.GetItem(0), &list.GetItem(1));

    TCollection<CEvent, IEvent> empty;
    EXPECT_EQ(0, empty.GetCount());
    TCollection<CEvent, IEvent> negative(-3);
    EXPECT_EQ(0, negative.GetCount());
}

TEST(TCollection, HoldsCopiesDeletesInOrderAndReplacesElements)
{
    CEvent::s_Destroyed.clear();
    {
        std::vector<CEvent> source = {CEvent(1), CEvent(2), CEvent(3)};
        // Building the vector copied its elements from temporaries, whose destruction has already
        // been logged.
        CEvent::s_Destroyed.clear();
        TCollection<CEvent, IEvent> collection(3, source.data());
        source[0].m_Value = 100;
        EXPECT_EQ(1, collection.GetItem(0).GetValue());
        EXPECT_EQ(3, collection.GetItem(2).GetValue());

        dynamic_cast<CEvent&>(static_cast<IVector<IEvent>&>(collection).GetItem(1)).m_Value = 20;
        collection.SetElement(2, new CEvent(30));
        // The replaced element, value 3, is deleted at once and not when the collection ends.
        ASSERT_EQ(std::vector<int>{3}, CEvent::s_Destroyed);
        collection.SetElement(2, collection.GetElement(2)); // same element: kept
        EXPECT_EQ(30, collection.GetItem(2).GetValue());
        CEvent::s_Destroyed.clear();
    }
    // The collection's elements go in ascending order, then the source vector's.
    std::vector<int> expected = {1, 20, 30, 100, 2, 3};
    EXPECT_EQ(expected, CEvent::s_Destroyed);
}
