/*
 * Checks a function that sends its argument through a list of functions in index order, each
 * result feeding the next. Places may be empty and are skipped, so a list without functions
 * returns its argument. One ownership flag covers the whole list: owned entries are deleted when
 * replaced, dropped or cleared, others are left alone. The storage tests look into the list object
 * under "functions" and read it back both ways; a bad list empties the composition in a complete
 * read, while an incremental read keeps the entry whose item it cannot use.
 */
#include "Zolva/Math/Functions/CFunctionsComposition.h"

#include "Support/IncrementalReadStream.h"
#include "Zolva/Core/Runtime/CObjectsFactory.h"
#include "Zolva/Core/Serialization/Memory/CDataBuffer.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Math/FunctionTestSupport.h"
#include "Zolva/Math/Functions/CConstantFunction.h"
#include "Zolva/Math/FunctionsLibrary/SharedFunctions.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Zolva::Math;
using namespace Zolva::Serialization;
using namespace ZolvaTest;

namespace {

// Gives a library function's address as a const IFunction pointer, the type that address
// comparisons with GetFunction need. The result still belongs to the library, so it may go only
// into compositions built with false.
const IFunction* Shared(const IFunction& function)
{
    return &function;
}

TEST(CFunctionsComposition, RegistryDefault_IsEmptyNotOwnedAndReturnsItsArgument)
{
    std::unique_ptr<IFunction> object(
        Zolva::Runtime::CreateObject<IFunction>("{C6B18AB7-10C4-46c3-975E-91255060ECA9}"));
    ASSERT_NE(nullptr, object);
    const CFunctionsComposition& composition = dynamic_cast<const CFunctionsComposition&>(*object);
    EXPECT_EQ(0, composition.GetCount());
    EXPECT_FALSE(composition.IsOwned());
    // With no entries at all, the argument comes back unchanged.
    EXPECT_EQ(-1.5, composition.GetValue(-1.5));
}

TEST(CFunctionsComposition, AppliesEntriesInOrderSkippingEmptyPlaces)
{
    struct Case
    {
        const char* name;
        // A null stands for an empty place. Each case fills all three places, so shorter chains
        // end in null.
        const IFunction* entries[3];
        double x;
        double expected;
    };
    const IFunction* square = Shared(FunctionsLibrary::GetSquareFunction());
    const IFunction* negate = Shared(FunctionsLibrary::GetNegateFunction());
    // The first two cases differ in order alone: 3 -> 9 -> -9 against 3 -> -3 -> 9.
    const Case cases[] = {
        {"SquareThenNegate", {square, negate, nullptr}, 3.0, -9.0},
        {"NegateThenSquare", {negate, square, nullptr}, 3.0, 9.0},
        {"EmptyPlacesSkipped", {nullptr, square, nullptr}, -2.0, 4.0},
        {"AllEmptyReturnsArgument", {nullptr, nullptr, nullptr}, 7.0, 7.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CFunctionsComposition composition(3, false);
        for (int i = 0; i < 3; ++i)
            composition.SetFunction(i, c.entries[i]);
        EXPECT_EQ(c.expected, composition.GetValue(c.x));
    }
}

TEST(CFunctionsComposition, SetFunction_ReplacesOwnedEntryAndIgnoresIndexesOutside)
{
    int deletes = 0;
    CFunctionsComposition composition(2, true);
    CCountedFunction* first = new CCountedFunction(1.0, &deletes);
    composition.SetFunction(0, first);
    // The same pointer is set again on purpose. An owning list that deleted the old entry without
    // comparing would keep a dangling pointer.
    composition.SetFunction(0, first);
    EXPECT_EQ(0, deletes) << "setting the same entry again keeps it";
    composition.SetFunction(0, new CCountedFunction(10.0, &deletes));
    EXPECT_EQ(1, deletes);

    int outsideDeletes = 0;
    // A refused index means that the composition does not take the function over, so the test has
    // to keep owning it. If the list took it too, it would be deleted twice.
    std::unique_ptr<CCountedFunction> outside(new CCountedFunction(5.0, &outsideDeletes));
    // With two places the valid indexes are 0 and 1, so -1 and 2 lie just outside on either side.
    composition.SetFunction(-1, outside.get());
    composition.SetFunction(2, outside.get());
    EXPECT_EQ(2, composition.GetCount());
    EXPECT_EQ(nullptr, composition.GetFunction(1));
    // Place 0 adds 10 and the empty place 1 is skipped: 1 + 10 = 11.
    EXPECT_EQ(11.0, composition.GetValue(1.0));
    EXPECT_EQ(0, outsideDeletes);
}

TEST(CFunctionsComposition, SetCount_DeletesDroppedOwnedEntriesAndAddsEmptyPlaces)
{
    int deletes = 0;
    CFunctionsComposition composition(3, true);
    for (int i = 0; i < 3; ++i)
        composition.SetFunction(i, new CCountedFunction(1.0, &deletes));
    // Each entry adds 1, so the value at 0 counts the entries still in the chain: three now, two
    // after the list is shortened.
    EXPECT_EQ(3.0, composition.GetValue(0.0));

    composition.SetCount(2);
    EXPECT_EQ(1, deletes);
    EXPECT_EQ(2.0, composition.GetValue(0.0));

    // Growing again must not bring back the dropped entry, whatever storage the growth strategy kept.
    composition.SetCount(3);
    EXPECT_EQ(nullptr, composition.GetFunction(2));
    EXPECT_EQ(2.0, composition.GetValue(0.0));

    composition.SetCount(0);
    // The two remaining entries bring the total from one to three; the empty third place adds
    // nothing.
    EXPECT_EQ(3, deletes);
    EXPECT_EQ(0, composition.GetCount());

    composition.SetCount(3);
    EXPECT_EQ(3, composition.GetCount());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(nullptr, composition.GetFunction(i));
    EXPECT_EQ(4.0, composition.GetValue(4.0));

    // A negative count is ignored and not taken as zero, so the three places stay.
    composition.SetCount(-1);
    EXPECT_EQ(3, composition.GetCount());
}

TEST(CFunctionsComposition, Clear_DeletesOwnedEntriesOnly)
{
    int deletes = 0;
    CFunctionsComposition owned(2, true);
    owned.SetFunction(0, new CCountedFunction(1.0, &deletes));
    owned.SetFunction(1, new CCountedFunction(1.0, &deletes));
    owned.Clear();
    EXPECT_EQ(2, deletes);
    EXPECT_EQ(0, owned.GetCount());

    // This stack object reports to the same counter. If the clearing below deleted it, the count
    // would rise above the two left by the owned list.
    CCountedFunction foreign(1.0, &deletes);
    CFunctionsComposition notOwned(1, false);
    notOwned.SetFunction(0, &foreign);
    notOwned.Clear();
    EXPECT_EQ(2, deletes);
}

TEST(CFunctionsComposition, Clone_HoldsNewClonesOfSharedInstances)
{
    CFunctionsComposition composition(3, false);
    composition.SetFunction(0, Shared(FunctionsLibrary::GetSquareFunction()));
    // Place 1 is left empty so that the clone can be checked for keeping the gap instead of
    // closing it.
    composition.SetFunction(2, Shared(FunctionsLibrary::GetNegateFunction()));
    std::unique_ptr<IFunction> clone(composition.Clone());
    const CFunctionsComposition& copy = dynamic_cast<const CFunctionsComposition&>(*clone);
    EXPECT_TRUE(copy.IsOwned());
    ASSERT_EQ(3, copy.GetCount());
    EXPECT_NE(Shared(FunctionsLibrary::GetSquareFunction()), copy.GetFunction(0));
    EXPECT_EQ(nullptr, copy.GetFunction(1));
    EXPECT_NE(Shared(FunctionsLibrary::GetNegateFunction()), copy.GetFunction(2));
    // The gap does not break the chain: 3 -> 9 -> -9.
    EXPECT_EQ(-9.0, copy.GetValue(3.0));
    // Destroying the clone deletes its entries. If it had copied the pointers, the next evaluation
    // would run on deleted shared functions.
    clone.reset();
    EXPECT_EQ(-9.0, composition.GetValue(3.0)) << "the shared instances survive the clone";
}

TEST(CFunctionsComposition, Serialize_WritesFunctionsWithItemCountAndItems)
{
    CFunctionsComposition composition(3, false);
    composition.SetFunction(0, Shared(FunctionsLibrary::GetSquareFunction()));
    composition.SetFunction(2, Shared(FunctionsLibrary::GetNegateFunction()));
    CMemDataObject stream;
    ASSERT_TRUE(composition.Serialize(stream));

    const CDataBuffer* functions = stream.GetItem("functions");
    ASSERT_NE(nullptr, functions);
    const CMemDataObject* list = functions->GetNestedObject();
    ASSERT_NE(nullptr, list);
    int count = 0;
    EXPECT_TRUE(list->ReadInt("itemCount", count));
    EXPECT_EQ(3, count);
    // The four keys are itemCount and one item for each of the three places, the empty one
    // included.
    EXPECT_EQ(4, list->GetCount());
    for (const char* key : {"item0", "item1", "item2"})
        EXPECT_TRUE(list->HasKey(key)) << key;
    bool isNull = false;
    // An empty place is stored as an object whose "isNull" is true, which lets a reader tell it
    // from an absent item.
    ASSERT_NE(nullptr, list->GetItem("item1")->GetNestedObject());
    EXPECT_TRUE(list->GetItem("item1")->GetNestedObject()->ReadBool("isNull", isNull));
    EXPECT_TRUE(isNull);
}

TEST(CFunctionsComposition, ReadIntoDefault_RebuildsNewOwnedEntries)
{
    CFunctionsComposition written(3, false);
    written.SetFunction(0, Shared(FunctionsLibrary::GetSquareFunction()));
    written.SetFunction(1, Shared(FunctionsLibrary::GetNegateFunction()));
    written.SetFunction(2, Shared(FunctionsLibrary::GetExpFunction()));
    CMemDataObject stream;
    ASSERT_TRUE(written.Serialize(stream));

    // A default composition is empty and owns nothing. The read creates its entries, so it must
    // also switch the flag to owned.
    CFunctionsComposition read;
    ASSERT_TRUE(read.DeSerialize(stream));
    EXPECT_TRUE(read.IsOwned());
    ASSERT_EQ(3, read.GetCount());
    EXPECT_NE(Shared(FunctionsLibrary::GetSquareFunction()), read.GetFunction(0));
    EXPECT_STREQ(kSquareId, read.GetFunction(0)->GetTypeId());
    // Both chains go 1.5 -> 2.25 -> -2.25 -> exp(-2.25) through the same operations, so exact
    // equality is expected.
    EXPECT_EQ(written.GetValue(1.5), read.GetValue(1.5));
}

TEST(CFunctionsComposition, ReadIntoOwnedEntries_UpdatesSameClassInPlaceAndDeletesTheRest)
{
    CFunctionsComposition written(2, true);
    written.SetFunction(0, new CConstantFunction(4.0));
    written.SetFunction(1, FunctionsLibrary::GetSquareFunction().Clone());
    CMemDataObject stream;
    ASSERT_TRUE(written.Serialize(stream));

    int deletes = 0;
    // The target has three entries against two stored ones, so a single read covers an update in
    // place (0), a replacement (1) and a drop (2).
    CFunctionsComposition read(3, true);
    CConstantFunction* constant = new CConstantFunction(1.0);
    read.SetFunction(0, constant);
    read.SetFunction(1, new CCountedFunction(1.0, &deletes));
    read.SetFunction(2, new CCountedFunction(1.0, &deletes));
    ASSERT_TRUE(read.DeSerialize(stream));
    EXPECT_EQ(2, read.GetCount());
    EXPECT_EQ(constant, read.GetFunction(0)) << "the owned entry of the stored class is read in place";
    EXPECT_EQ(2, deletes) << "the replaced entry and the dropped entry";
    // The constant turns -3 into 4 and Square makes 16. With the constant's old value 1 the result
    // would be 1.
    EXPECT_EQ(16.0, read.GetValue(-3.0));
}

TEST(CFunctionsComposition, StoredEmptyPlaceReadsAsEmptyPlace)
{
    CFunctionsComposition written(2, false);
    written.SetFunction(0, Shared(FunctionsLibrary::GetSquareFunction()));
    CMemDataObject stream;
    ASSERT_TRUE(written.Serialize(stream));

    for (bool incremental : {false, true})
    {
        SCOPED_TRACE(incremental ? "incremental" : "complete");
        int deletes = 0;
        CFunctionsComposition read(2, true);
        read.SetFunction(0, new CCountedFunction(1.0, &deletes));
        read.SetFunction(1, new CCountedFunction(1.0, &deletes));
        ASSERT_TRUE(incremental ? read.DeSerialize(IncrementalReadStream(stream)) : read.DeSerialize(stream));
        // Entry 0 gives way to the stored Square and entry 1 to the stored empty place. A stored
        // null thus removes an entry even in an incremental read.
        EXPECT_EQ(2, deletes);
        EXPECT_EQ(nullptr, read.GetFunction(1));
        // With place 1 empty, Square alone remains: 3 -> 9.
        EXPECT_EQ(9.0, read.GetValue(3.0));
    }
}

TEST(CFunctionsComposition, UnknownItem_EmptiesInCompleteStreamKeepsInIncremental)
{
    CMemDataObject stream;
    // Builds a list with an unreadable item between two good ones. Each write stands to the left
    // of "&& ok", so it runs even if an earlier one failed, and the result still reports that
    // failure.
    stream.WriteObject("functions", CWriter([](IWriteDataStream& list) {
                           bool ok = list.WriteInt("itemCount", 3);
                           ok = WriteTyped(list, "item0", &FunctionsLibrary::GetExpFunction()) && ok;
                           ok = WriteDamaged(list, "item1", Damage::UnknownType, kIFunctionId) && ok;
                           return WriteTyped(list, "item2", &FunctionsLibrary::GetExpFunction()) && ok;
                       }));

    int deletes = 0;
    CFunctionsComposition complete(1, true);
    complete.SetFunction(0, new CCountedFunction(1.0, &deletes));
    EXPECT_FALSE(complete.DeSerialize(stream));
    // One unreadable item rejects the whole list, the good item0 included. The entry held before
    // is deleted as well, so nothing of the old or the new list remains.
    EXPECT_EQ(0, complete.GetCount());
    EXPECT_EQ(1, deletes);

    deletes = 0;
    CFunctionsComposition incremental(3, true);
    for (int i = 0; i < 3; ++i)
        incremental.SetFunction(i, new CCountedFunction(1.0, &deletes));
    EXPECT_TRUE(incremental.DeSerialize(IncrementalReadStream(stream)));
    ASSERT_EQ(3, incremental.GetCount());
    EXPECT_EQ(2, deletes) << "item0 and item2 were read, item1 keeps its entry";
    // The entry kept at place 1 is still the counted function, recognised here by its type id.
    EXPECT_STREQ("{C0C0C0C0-0000-4000-8000-000000000001}", incremental.GetFunction(1)->GetTypeId());
}

TEST(CFunctionsComposition, BadLists_FailCleanlyInCompleteStream)
{
    // One bad list: the callback writes the stream, including the "functions" object, or leaves it
    // out as in the first case.
    struct Case
    {
        const char* name;
        std::function<bool(IWriteDataStream&)> write;
    };
    const Case cases[] = {
        {"NoFunctions", [](IWriteDataStream&) { return true; }},
        {"NoCount",
         [](IWriteDataStream& s) {
             return s.WriteObject("functions", CWriter([](IWriteDataStream& list) {
                                      // An item is there, but without "itemCount" the reader has
                                      // no length for the list.
                                      return WriteTyped(list, "item0", &FunctionsLibrary::GetExpFunction());
                                  }));
         }},
        {"NegativeCount",
         [](IWriteDataStream& s) {
             return s.WriteObject("functions",
                                  CWriter([](IWriteDataStream& list) { return list.WriteInt("itemCount", -4); }));
         }},
        {"HugeCountWithoutItems",
         [](IWriteDataStream& s) {
             return s.WriteObject("functions", CWriter([](IWriteDataStream& list) {
                                      // The count is positive and fits a 32-bit int, whose limit
                                      // is 2147483647, but no item follows, so the read must still
                                      // fail.
                                      return list.WriteInt("itemCount", 2000000000);
                                  }));
         }},
        {"ItemWithWrongKind",
         [](IWriteDataStream& s) {
             return s.WriteObject("functions", CWriter([](IWriteDataStream& list) {
                                      // The item is written only if the count was, and the
                                      // callback's result tells the test whether the bad stream
                                      // was built as intended.
                                      return list.WriteInt("itemCount", 1) &&
                                             WriteDamaged(list, "item0", Damage::WrongKind, kIFunctionId);
                                  }));
         }},
        {"ItemWithBadContent",
         [](IWriteDataStream& s) {
             return s.WriteObject("functions", CWriter([](IWriteDataStream& list) {
                                      // Here item0 is good and item1 is not, so the case also
                                      // shows that a readable start of the list is not kept.
                                      return list.WriteInt("itemCount", 2) &&
                                             WriteTyped(list, "item0", &FunctionsLibrary::GetExpFunction()) &&
                                             WriteDamaged(list, "item1", Damage::BadContent, kIFunctionId);
                                  }));
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMemDataObject stream;
        // Writing has to succeed first; otherwise the false expected from the read could stem from
        // a stream that was never completed.
        ASSERT_TRUE(c.write(stream));
        CFunctionsComposition composition(2, false);
        composition.SetFunction(0, Shared(FunctionsLibrary::GetSquareFunction()));
        EXPECT_FALSE(composition.DeSerialize(stream));
        EXPECT_EQ(0, composition.GetCount());
        // The old Square would give 25, so 5 shows that the failed read left an empty list that
        // returns its argument.
        EXPECT_EQ(5.0, composition.GetValue(5.0));
        // The Square dropped by the failed read was a shared instance that the composition did not
        // own, so it must still work: 5 * 5 = 25.
        EXPECT_EQ(25.0, FunctionsLibrary::GetSquareFunction().GetValue(5.0));
    }
}

} // namespace
