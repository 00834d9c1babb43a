/*
 * Checks reading a typed object through a plain pointer, where the reader either updates the
 * object already there or puts a new one in its place. Since the pointer carries no ownership, the
 * reader does not delete the earlier object, and whoever reads must take over a new one. The table
 * test covers complete and incremental streams with keys left out, and compares the pointer, the
 * value and the number of live objects. The remaining tests cover the reader's own slot: a default
 * reader stores its result inside itself, and copies must not share that slot.
 */
#include "Zolva/Core/Serialization/TypedTestObjects.h"

#include "Support/IncrementalReadStream.h"
#include "Zolva/Core/Core/Vectors/TDynamicVector.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Core/Serialization/Typed/CTypeSerializer.h"
#include "Zolva/Core/Serialization/Xml/CXmlDataObject.h"
#include "Zolva/Core/Serialization/Typed/TRuntimeDeSerializer.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

using namespace Zolva::Serialization;
using namespace ZolvaTest;

namespace {

typedef TRuntimeDeSerializer<ITestShape> CShapeReader;

enum class Start
{
    Null,
    Square,
    Circle
};

enum class Expect
{
    Null,
    // The pointer still leads to the object from before the read, whether or not its value
    // changed.
    Existing,
    NewSquare,
    NewCircle
};

// One row of the table: the stream to build, the object to start with and the outcome. For
// example, an incremental stream without "type" reads in place, taking a square from 1 to 7, but
// fails on a null target because nothing says which class to create.
struct ReadCase
{
    const char* name;
    const char* typeId;
    TypedParts parts;
    bool writeIsNullTrue;
    bool incremental;
    Start start;
    // A false result does not tell what happened to the target: a missing "type" keeps the
    // existing object, while an unregistered class sets the pointer to null.
    bool result;
    Expect target;
    int value; // the target's value afterwards (not checked for a null target)
};

// Parts takes "isNull", "type" and content, then the plain content key and the value inside the
// content. With the last one false the content object is there but empty: a new object fails on it
// in a complete stream, while an existing one in an incremental stream keeps its value 1.
const TypedParts kAll = Parts(true, true, true);

// The existing object starts with value 1; the stream holds 7 where it holds a value.
const ReadCase kReadCases[] = {
    {"NewObjectIntoNull", kSquareId, kAll, false, false, Start::Null, true, Expect::NewSquare, 7},
    {"SameClassReadsInPlace", kSquareId, kAll, false, false, Start::Square, true, Expect::Existing, 7},
    {"OtherClassMakesNewObject", kCircleId, kAll, false, false, Start::Square, true, Expect::NewCircle, 7},
    {"PlainContentKeyIsRead", kSquareId, Parts(true, true, true, true), false, false, Start::Null, true,
     Expect::NewSquare, 7},
    {"IsNullTrueGivesNull", kSquareId, kAll, true, false, Start::Square, true, Expect::Null, 0},
    {"IsNullTrueInIncrementalGivesNull", kSquareId, kAll, true, true, Start::Square, true, Expect::Null, 0},
    {"UnregisteredClassGivesNull", kUnregisteredId, kAll, false, false, Start::Square, false, Expect::Null, 0},
    {"ClassOfOtherInterfaceGivesNull", kLabelId, kAll, false, false, Start::Null, false, Expect::Null, 0},
    {"FailedContentDropsNewObject", kSquareId, Parts(true, true, true, false, false), false, false, Start::Null,
     false, Expect::Null, 0},
    {"MissingContentDropsNewObject", kSquareId, Parts(true, true, false), false, false, Start::Circle, false,
     Expect::Null, 0},
    {"CompleteStreamWithoutIsNullFails", kSquareId, Parts(false, true, true), false, false, Start::Square, false,
     Expect::Existing, 1},
    {"CompleteStreamWithoutTypeFails", kSquareId, Parts(true, false, true), false, false, Start::Square, false,
     Expect::Existing, 1},
    {"IncrementalWithoutIsNullReadsType", kCircleId, Parts(false, true, true), false, true, Start::Square, true,
     Expect::NewCircle, 7},
    {"IncrementalWithoutTypeReadsInPlace", kSquareId, Parts(false, false, true), false, true, Start::Square, true,
     Expect::Existing, 7},
    {"IncrementalWithoutTypeKeepsUnchangedContent", kSquareId, Parts(false, false, true, false, false), false, true,
     Start::Square, true, Expect::Existing, 1},
    {"IncrementalWithoutTypeIntoNullFails", kSquareId, Parts(false, false, true), false, true, Start::Null, false,
     Expect::Null, 0},
    {"IncrementalWithoutContentFails", kSquareId, Parts(false, false, false), false, true, Start::Square, false,
     Expect::Existing, 1},
};

// Lets GoogleTest show the case name in its messages instead of the bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

class TRuntimeDeSerializerRead : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(TRuntimeDeSerializerRead, FollowsTheStoredTypedObject)
{
    const ReadCase& c = GetParam();
    const CStoredTypedObject stored(c.writeIsNullTrue, c.typeId, c.parts, c.incremental);
    ASSERT_TRUE(stored.IsWritten());
    const IReadDataStream& stream = stored.GetStream();

    const int liveBefore = LiveTestObjects();
    // Keeps the starting object alive and deletes it at the end, because the reader may turn the
    // pointer away from it without deleting it.
    std::unique_ptr<ITestShape> existing;
    if (c.start == Start::Square)
        existing.reset(new CTestSquare(1));
    else if (c.start == Start::Circle)
        existing.reset(new CTestCircle(1));
    ITestShape* target = existing.get();

    // The reader gets the address of the pointer, not the object, so that it can replace target or
    // set it to null.
    CShapeReader reader(&target);
    EXPECT_EQ(c.result, reader.DeSerialize(stream));
    // Takes ownership only of an object that the read has made. Without the comparison, an
    // in-place read would leave existing and created both deleting the same object.
    std::unique_ptr<ITestShape> created(target != existing.get() ? target : nullptr);

    switch (c.target)
    {
    case Expect::Null:
        EXPECT_EQ(nullptr, target);
        break;
    case Expect::Existing:
        EXPECT_EQ(existing.get(), target);
        break;
    case Expect::NewSquare:
    case Expect::NewCircle:
        // Must stop the test on null, since the next line dereferences created.
        ASSERT_NE(nullptr, created);
        EXPECT_STREQ(c.target == Expect::NewSquare ? kSquareId : kCircleId, created->GetTypeId());
        break;
    }
    if (target)
    {
        EXPECT_EQ(c.value, target->GetValue());
    }
    // The object held before the read is never deleted by the reader; the only object left is the result.
    const int expectedLive = (existing ? 1 : 0) + (created ? 1 : 0);
    EXPECT_EQ(liveBefore + expectedLive, LiveTestObjects());
}

INSTANTIATE_TEST_SUITE_P(Cases, TRuntimeDeSerializerRead, ::testing::ValuesIn(kReadCases),
                         [](const ::testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

TEST(TRuntimeDeSerializer, WithoutTarget_Fails)
{
    CMemDataObject stored;
    ASSERT_TRUE(WriteTypedParts(stored, kSquareId, 7));
    const int liveBefore = LiveTestObjects();
    // A null address means there is nowhere to put a result. This differs from the default reader,
    // which has a slot of its own.
    CShapeReader reader(nullptr);
    EXPECT_FALSE(reader.DeSerialize(stored));
    EXPECT_EQ(nullptr, reader.Get());
    EXPECT_EQ(liveBefore, LiveTestObjects());
}

TEST(TRuntimeDeSerializer, ReadsBackWhatTheTypeSerializerWrote)
{
    // Runs through the XML modes by their numeric values, so each mode between the two named ones
    // is covered as well.
    for (int mode = CXmlDataObject::ModeAttributes; mode <= CXmlDataObject::ModeTypedElements; ++mode)
    {
        SCOPED_TRACE(mode);
        CXmlDataObject xml("root", mode);
        CTestCircle circle(-42);
        ASSERT_TRUE(xml.WriteObject("shape", CTypeSerializer(&circle)));

        CShapeReader reader;
        ASSERT_TRUE(xml.ReadObject("shape", reader));
        // Get returns a plain pointer and the reader does not delete the object, so the test takes
        // it over at once.
        std::unique_ptr<ITestShape> read(reader.Get());
        ASSERT_NE(nullptr, read);
        EXPECT_STREQ(kCircleId, read->GetTypeId());
        EXPECT_EQ(-42, read->GetValue());
    }
}

TEST(TRuntimeDeSerializer, DefaultReaderTargetsItsOwnEmptySlot)
{
    CShapeReader reader;
    EXPECT_TRUE(reader.TargetsOwnSlot());
    EXPECT_EQ(nullptr, reader.Get());
}

TEST(TRuntimeDeSerializer, Copy_KeepsOwnSlotOrOutsideTarget)
{
    CTestSquare square(3);
    CMemDataObject stored;
    ASSERT_TRUE(WriteTypedParts(stored, kSquareId, 9));

    // A copy of a reader on its own slot has a slot of its own, starting with the same pointer.
    CShapeReader own;
    ITestShape* outside = &square;
    CShapeReader onOutside(&outside);
    // The stored class is the same, so square is read in place: outside still points to it and its
    // value goes from 3 to 9.
    ASSERT_TRUE(onOutside.DeSerialize(stored));
    CShapeReader ownCopy(own);
    // Assignment takes over the outside target, so ownCopy gives up its own slot and both readers
    // now lead to the same variable.
    ownCopy = onOutside;
    EXPECT_FALSE(ownCopy.TargetsOwnSlot());
    EXPECT_EQ(&square, ownCopy.Get());

    CShapeReader slotSource;
    CShapeReader slotCopy(slotSource);
    EXPECT_TRUE(slotCopy.TargetsOwnSlot());
    ASSERT_TRUE(slotCopy.DeSerialize(stored));
    std::unique_ptr<ITestShape> made(slotCopy.Get());
    ASSERT_NE(nullptr, made);
    // Still null after the copy has read, which proves that the copy wrote to its own slot and not
    // to that of its source.
    EXPECT_EQ(nullptr, slotSource.Get());

    CShapeReader assigned;
    // Copies the pointer, not the object: slotCopy and assigned now refer to the same shape, and
    // made remains its single owner.
    assigned = slotCopy;
    EXPECT_TRUE(assigned.TargetsOwnSlot());
    EXPECT_EQ(made.get(), assigned.Get());
    EXPECT_EQ(9, square.GetValue());
}

TEST(TRuntimeDeSerializer, VectorOfDefaultReaders_IsAListOfIndependentSlots)
{
    CMemDataObject stored;
    CTestSquare square(1);
    CTestCircle circle(2);
    ASSERT_TRUE(stored.WriteObject("a", CTypeSerializer(&square)));
    ASSERT_TRUE(stored.WriteObject("b", CTypeSerializer(&circle)));

    Zolva::Core::TDynamicVector<CShapeReader> readers(1);
    ASSERT_TRUE(stored.ReadObject("a", readers[0]));
    // Each moved reader must aim at the slot in its new place; a target left at the old place
    // would dangle once that storage is released.
    readers.Resize(2); // copies the first reader into new storage
    ASSERT_TRUE(stored.ReadObject("b", readers[1]));
    // Both objects are picked up only after the last read, so the first pointer must have survived
    // the resize.
    std::unique_ptr<ITestShape> first(readers[0].Get());
    std::unique_ptr<ITestShape> second(readers[1].Get());
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_STREQ(kSquareId, first->GetTypeId());
    EXPECT_STREQ(kCircleId, second->GetTypeId());
}

} // namespace
