/*
 * Checks how a typed object is read into a holder that may or may not own what it points to. Each
 * table row describes a stored stream and a starting holder, and the parameterized test compares
 * the result, the held pointer, the ownership flag and the value. It also counts live test
 * objects, which shows leaks and missing or wrong deletions. The central rule is that a foreign
 * object is not written to: the reader works on a new object or a clone, and the holder then owns
 * that.
 */
#include "Zolva/Core/Serialization/TypedTestObjects.h"

#include "Support/IncrementalReadStream.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Core/Serialization/Typed/TOwnershipWithCloneTypeDeSerializer.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace Zolva::Serialization;
using namespace ZolvaTest;

namespace {

// The holder points to const shapes, while the reader below is made for the plain ITestShape
// because it has to read into them.
typedef Zolva::Core::TOwnershipWithClone<const ITestShape> CShapeHolder;
typedef TOwnershipWithCloneTypeDeSerializer<ITestShape> CShapeHolderReader;

enum class Held
{
    OwnedSquare,
    ForeignSquare // not owned: a shared or foreign object
};

enum class Expect
{
    Unchanged,      // the holder keeps its object and flag
    SameObject,     // the owned object was updated in place
    NewSquare,      // a new object, owned
    NewCircle,      // a new object, owned
    CloneOfForeign, // a clone of the foreign object, owned
    Empty           // null, owned flag
};

// One row of the table: the stream to build, the holder to start with and the state expected after
// the read. For example, the row with a foreign square and an incremental stream that has only
// content expects true, an owned clone and the value 7, while the foreign square keeps its 1.
struct HolderCase
{
    const char* name;
    // Class id used for "type" and for making the content key; it may name a class that is not
    // registered or has another interface.
    const char* typeId;
    TypedParts parts;
    bool writeIsNullTrue;
    bool incremental;
    Held held;
    bool result;
    Expect expect;
    int value; // value of the held object afterwards (when there is one)
};

// The arguments of Parts are, in order, "isNull", "type" and content, then the plain content key
// and the value inside the content. Parts(true, true, true, false, false) thus stores a content
// object without a value, which makes a new object fail to read.
const TypedParts kAll = Parts(true, true, true);

// The held object starts with value 1; the stream holds 7 where it holds a value.
const HolderCase kHolderCases[] = {
    {"OwnedSameClassUpdatesInPlace", kSquareId, kAll, false, false, Held::OwnedSquare, true, Expect::SameObject, 7},
    {"OwnedOtherClassReplacesAndDeletes", kCircleId, kAll, false, false, Held::OwnedSquare, true, Expect::NewCircle,
     7},
    {"ForeignSameClassMakesNewObject", kSquareId, kAll, false, false, Held::ForeignSquare, true, Expect::NewSquare, 7},
    {"ForeignIncrementalWithTypeMakesNewObject", kSquareId, kAll, false, true, Held::ForeignSquare, true,
     Expect::NewSquare, 7},
    {"ForeignIncrementalWithoutTypeUpdatesClone", kSquareId, Parts(false, false, true), false, true,
     Held::ForeignSquare, true, Expect::CloneOfForeign, 7},
    {"OwnedIsNullEmptiesAndDeletes", kSquareId, kAll, true, false, Held::OwnedSquare, true, Expect::Empty, 0},
    {"ForeignIncrementalIsNullDropsTheClone", kSquareId, kAll, true, true, Held::ForeignSquare, true, Expect::Empty,
     0},
    {"UnregisteredClassFailsInCompleteStream", kUnregisteredId, kAll, false, false, Held::OwnedSquare, false,
     Expect::Unchanged, 1},
    {"UnregisteredClassKeepsMemberInIncremental", kUnregisteredId, kAll, false, true, Held::ForeignSquare, true,
     Expect::Unchanged, 1},
    {"OtherInterfaceClassFails", kLabelId, kAll, false, false, Held::ForeignSquare, false, Expect::Unchanged, 1},
    {"FailedContentOfNewObjectKeepsMember", kCircleId, Parts(true, true, true, false, false), false, false,
     Held::OwnedSquare, false, Expect::Unchanged, 1},
    {"FailedCloneUpdateDropsTheClone", kSquareId, Parts(false, false, false), false, true, Held::ForeignSquare, true,
     Expect::Unchanged, 1},
    {"MissingMemberInCompleteStreamFails", kSquareId, Parts(false, false, false), false, false, Held::ForeignSquare,
     false, Expect::Unchanged, 1},
};

// GoogleTest finds this by its name and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const HolderCase& c, std::ostream* os)
{
    *os << c.name;
}

class TOwnershipWithCloneTypeDeSerializerRead : public ::testing::TestWithParam<HolderCase>
{
};

TEST_P(TOwnershipWithCloneTypeDeSerializerRead, NeverWritesIntoWhatItDoesNotOwn)
{
    const HolderCase& c = GetParam();
    const CStoredTypedObject stored(c.writeIsNullTrue, c.typeId, c.parts, c.incremental);
    ASSERT_TRUE(stored.IsWritten());
    const IReadDataStream& stream = stored.GetStream();

    // Taken before foreign and the original are made, so both have to be added to the expected
    // count.
    const int liveBefore = LiveTestObjects();
    const CTestSquare foreign(1);
    const bool owned = c.held == Held::OwnedSquare;
    // The new square is handed to the holder, which deletes it; foreign stays a local and must
    // never be deleted through the holder.
    const ITestShape* original = owned ? new CTestSquare(1) : &foreign;
    // One for foreign, which exists in every case, and one more for an owned original. Replacing
    // an owned square by a circle gives +2, then -1 and +1, so still +2; a foreign square replaced
    // by a new one goes from +1 to +2.
    int expectedLive = liveBefore + 1 + (owned ? 1 : 0);
    {
        CShapeHolder holder(original, owned);
        CShapeHolderReader reader(holder);
        EXPECT_EQ(c.result, reader.DeSerialize(stream));

        switch (c.expect)
        {
        case Expect::Unchanged:
            EXPECT_EQ(original, holder.Get());
            EXPECT_EQ(owned, holder.IsOwned());
            break;
        case Expect::SameObject:
            EXPECT_EQ(original, holder.Get());
            EXPECT_TRUE(holder.IsOwned());
            break;
        case Expect::NewSquare:
        case Expect::NewCircle:
        case Expect::CloneOfForeign:
            ASSERT_NE(nullptr, holder.Get());
            // For an owned holder the original is already deleted, so only the address is
            // compared. It cannot have been reused, as the old object is kept until the new one
            // has been read successfully.
            EXPECT_NE(original, holder.Get());
            EXPECT_TRUE(holder.IsOwned());
            EXPECT_STREQ(c.expect == Expect::NewCircle ? kCircleId : kSquareId, holder->GetTypeId());
            // A new object replaces an owned one, which is deleted; a foreign one stays.
            if (owned)
                --expectedLive;
            ++expectedLive;
            break;
        case Expect::Empty:
            EXPECT_EQ(nullptr, holder.Get());
            // An emptied holder reports itself as owning, even when it held a foreign object
            // before.
            EXPECT_TRUE(holder.IsOwned());
            if (owned)
                --expectedLive;
            break;
        }
        if (holder.Get())
        {
            EXPECT_EQ(c.value, holder->GetValue());
        }
        // The foreign object was neither read into nor changed.
        EXPECT_EQ(0, foreign.GetReads());
        EXPECT_EQ(1, foreign.GetValue());
        // Nothing made for the read survives except the held object.
        EXPECT_EQ(expectedLive, LiveTestObjects());
    }
}

// The case names become test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TOwnershipWithCloneTypeDeSerializerRead, ::testing::ValuesIn(kHolderCases),
                         [](const ::testing::TestParamInfo<HolderCase>& info) { return info.param.name; });

TEST(TOwnershipWithCloneTypeDeSerializer, EmptyHolder_ReceivesNewObject)
{
    CMemDataObject stored;
    ASSERT_TRUE(WriteTypedParts(stored, kCircleId, 5));
    // Starts as null and not owned, so the flag checked below must have been set by the read.
    CShapeHolder holder(nullptr, false);
    CShapeHolderReader reader(holder);
    ASSERT_TRUE(reader.DeSerialize(stored));
    ASSERT_NE(nullptr, holder.Get());
    EXPECT_TRUE(holder.IsOwned());
    EXPECT_EQ(5, holder->GetValue());
}

} // namespace
