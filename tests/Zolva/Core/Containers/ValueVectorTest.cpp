/*
 * Checks a list that keeps each value in a holder type and gives it back in the form callers use.
 * Three holders are covered: one copies text, one stores the address of an object, and one counts
 * references to a shared item. The holder settles what storing, replacing and freeing an element
 * does to the value.
 */
#include "Zolva/Core/Containers/ValueVector.h"
#include "Zolva/Core/Core/Ownership/RefCountItem.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Zolva::Core;
using namespace Zolva::Containers;

namespace {

class IShape
{
public:
    virtual ~IShape() {}
    virtual int Area() const = 0;
};

class CSquare : public IShape
{
public:
    explicit CSquare(int side) : m_Side(side) {}
    int Area() const override { return m_Side * m_Side; }
    int m_Side;
};

typedef IRefCountItem<const char*> TextItem;

} // namespace

TEST(ValueVector, TextsAreCopiedAndNeverNull)
{
    ValueVector<const char*, CCharString> texts(2);
    IValueVector<const char*>& list = texts;
    EXPECT_STREQ("", list.GetValue(0));
    char buffer[] = "first";
    list.SetValue(0, buffer);
    // Overwriting the caller's buffer shows that the list kept its own copy.
    std::strcpy(buffer, "xxxxx");
    EXPECT_STREQ("first", list.GetValue(0));
    list.SetValue(1, nullptr);
    EXPECT_STREQ("", list.GetValue(1));
    list.SetValue(1, list.GetValue(0)); // own text in
    EXPECT_STREQ("first", list.GetValue(1));
}

TEST(ValueVector, SetCountZeroFreesStorage)
{
    ValueVector<const char*, CCharString> texts(5);
    texts.SetCount(20);
    EXPECT_EQ(20, texts.GetCount());
    texts.SetCount(0);
    EXPECT_EQ(0, texts.GetCount());
    // The storage itself must be gone, not just the count reset.
    EXPECT_EQ(0, texts.GetVector().GetCapacity());
    EXPECT_EQ(nullptr, texts.GetVector().GetData());
}

TEST(ValueVector, WrappedPointersStoreTheAddress)
{
    CSquare small(2), large(5);
    ValueVector<const IShape&, WrappedPtr<const IShape>> shapes(2);
    // Looks at the holder directly, since no object has been set yet for GetValue to refer to.
    EXPECT_EQ(nullptr, shapes.GetVector()[0].Get());
    shapes.SetValue(0, small);
    shapes.SetValue(1, large);
    EXPECT_EQ(&small, &shapes.GetValue(0));
    EXPECT_EQ(25, shapes.GetValue(1).Area());
    ValueVector<const IShape&, WrappedPtr<const IShape>> copy(shapes);
    EXPECT_EQ(&large, &copy.GetValue(1));
}

TEST(ValueVector, CountedItemsAddBeforeReleaseAndBalance)
{
    TextItem* a = new RefCountItem<const char*, CCharString>("a");
    TextItem* b = new RefCountItem<const char*, CCharString>("b");
    {
        ValueVector<TextItem&, RefCountItemPtr<const char*>> items(2);
        items.SetValue(0, *a);
        items.SetValue(1, *a);
        // One reference from creation plus one for each of the two elements.
        EXPECT_EQ(3, a->GetRefCount());
        a->Release(); // the list holds the only references now
        EXPECT_EQ(2, a->GetRefCount());

        items.SetValue(1, *b);
        EXPECT_EQ(1, a->GetRefCount());
        EXPECT_EQ(2, b->GetRefCount());

        // The list has the last reference to a here, so the new reference must be added before the
        // old one is released. The other order would take the count to 0 and destroy the item
        // while it is being stored.
        items.SetValue(0, items.GetValue(0)); // the same item: kept alive
        ASSERT_EQ(1, a->GetRefCount());
        EXPECT_STREQ("a", items.GetValue(0).Get());

        {
            // The copy takes its own reference to each item and gives it back when this block
            // ends.
            ValueVector<TextItem&, RefCountItemPtr<const char*>> copy(items);
            EXPECT_EQ(2, a->GetRefCount());
            EXPECT_EQ(3, b->GetRefCount());
        }
        b->AddRef();
        items.SetCount(0); // frees the storage: a goes, b keeps only the reference taken above
        EXPECT_EQ(2, b->GetRefCount());
        b->Release();
    }
    // The creation reference is the one still left, so b can be read until the final Release.
    EXPECT_STREQ("b", b->Get());
    b->Release();
}
