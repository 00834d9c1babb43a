/*
 * Checks a resizable collection that shows the elements of an inner vector through an interface.
 * GetVector and the interface reach the same objects, so a change or resize made through one is
 * seen through the other. What happens to existing elements on growth depends on the vector type:
 * the default one keeps them, the non-copying one does not once its storage is replaced.
 */
#include "Zolva/Core/CoreUtilities/TDynamicCollection.h"
#include "Zolva/Core/Core/Flags/CDirty.h"
#include "Zolva/Core/Core/Vectors/TNCDynamicVector.h"

#include <gtest/gtest.h>

using namespace Zolva::Core;
using namespace Zolva::Containers;
using Zolva::CoreUtilities::TDynamicCollection;

namespace {

class IInfo
{
public:
    virtual ~IInfo() {}
    virtual int GetId() const = 0;
};

class CInfo : public virtual IInfo
{
public:
    // The default of -1 differs from zeroed memory, so the tests can tell that the constructor
    // ran.
    CInfo() : m_Id(-1) {}
    int GetId() const override { return m_Id; }
    int m_Id;
};

} // namespace

TEST(TDynamicCollection, ResizeSetsCountWithDefaultElementsAndZeroFreesStorage)
{
    TDynamicCollection<CInfo, IInfo, IConstVector<IInfo>> collection;
    const IConstVector<IInfo>& list = collection;
    EXPECT_EQ(0, list.GetCount());
    collection.GetVector().Resize(3, true);
    ASSERT_EQ(3, list.GetCount());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(-1, list.GetItem(i).GetId());
    collection.GetVector()[1].m_Id = 7;
    EXPECT_EQ(7, list.GetItem(1).GetId());
    EXPECT_EQ(&collection.GetVector()[2], &list.GetItem(2));

    // Resizing to zero with this flag gives the memory back too: capacity drops to 0 and the data
    // pointer to null.
    collection.GetVector().Resize(0, true);
    EXPECT_EQ(0, list.GetCount());
    EXPECT_EQ(0, collection.GetVector().GetCapacity());
    EXPECT_EQ(nullptr, collection.GetVector().GetData());
}

TEST(TDynamicCollection, WritableItemsAndCopies)
{
    TDynamicCollection<CDirty, IDirty> flags(2);
    IVector<IDirty>& list = flags;
    list.GetItem(1).SetDirty();
    EXPECT_FALSE(flags.GetVector()[0].IsDirty());
    EXPECT_TRUE(flags.GetVector()[1].IsDirty());

    TDynamicCollection<CDirty, IDirty> copy(flags);
    // The copy has its own elements, so clearing the flag in the original leaves it set there.
    flags.GetItem(1).ClearDirty();
    EXPECT_TRUE(copy.GetItem(1).IsDirty());

    // Growing a copying vector keeps the elements.
    flags.GetVector().Resize(40, true);
    EXPECT_EQ(40, list.GetCount());
    flags.GetItem(0).SetDirty();
    flags.GetVector().Resize(100, true);
    EXPECT_TRUE(list.GetItem(0).IsDirty());
}

TEST(TDynamicCollection, NonCopyingVectorResetsElementsWhenStorageIsReplaced)
{
    TDynamicCollection<CInfo, IInfo, IVector<IInfo>, TNCDynamicVector<CInfo>> collection(1);
    collection.GetVector()[0].m_Id = 5;
    EXPECT_EQ(5, collection.GetItem(0).GetId());
    // Growing from 1 to 200 needs new storage, and element 0 is default-built there: its id goes
    // from 5 back to -1.
    collection.GetVector().Resize(200, true);
    EXPECT_EQ(200, collection.GetCount());
    EXPECT_EQ(-1, collection.GetItem(0).GetId());
}
