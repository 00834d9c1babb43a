/*
 * Checks how the library's one-variable functions are identified, stored by type and recreated. A
 * shared instance is written through CTypeSerializer, which records the class id next to the
 * content, and TRuntimeDeSerializer uses that id to build a new object of the requested interface.
 * The tests follow this path for single functions, for numbered lists and for an ownership holder
 * that starts out on a shared instance. Throughout, a read has to yield a separate object and
 * leave the shared one alone.
 */
#include "Zolva/Math/FunctionsLibrary/SharedFunctions.h"

#include "Zolva/Math/FunctionsLibrary/LibraryFunctionKinds.h"

#include "Support/IncrementalReadStream.h"
#include "Zolva/Core/Core/Vectors/TDynamicVector.h"
#include "Zolva/Core/Runtime/CObjectsFactory.h"
#include "Zolva/Core/Serialization/Typed/CTypeSerializer.h"
#include "Zolva/Core/Serialization/Xml/CXmlDataObject.h"
#include "Zolva/Core/Serialization/Containers/TDynamicVectorDeSerializer.h"
#include "Zolva/Core/Serialization/Typed/TOwnershipWithCloneTypeDeSerializer.h"
#include "Zolva/Core/Serialization/Typed/TRuntimeDeSerializer.h"
#include "Zolva/Core/Serialization/Containers/TVectorSerializer.h"
#include "Zolva/Math/Functions/IBinaryFunction.h"
#include "Zolva/Math/Functions/IConstant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <set>
#include <string>

using namespace Zolva::Math;
using namespace Zolva::Serialization;
using Zolva::Runtime::TTypeInfo;

namespace {

typedef ZolvaTest::UnaryLibraryFunctions Library;
using ZolvaTest::kIBinaryFunctionId;
using ZolvaTest::kIConstantId;
using ZolvaTest::kIdentityId;
using ZolvaTest::kIFunctionId;

void ExpectSameFunction(const Library::Class& c, const IFunction& function)
{
    Library::ExpectSameFunction(c, function);
}

// The name, id, registration and clone of every class: LibraryFunctionsTest.cpp.

TEST(SharedFunctions, InterfacesHaveTheirIds)
{
    EXPECT_STREQ(kIFunctionId, TTypeInfo<IFunction>::GetInstance().GetId());
    EXPECT_STREQ(kIBinaryFunctionId, TTypeInfo<IBinaryFunction>::GetInstance().GetId());
    EXPECT_STREQ(kIConstantId, TTypeInfo<IConstant>::GetInstance().GetId());
    EXPECT_STREQ("IFunction", TTypeInfo<IFunction>::GetInstance().GetName());
}

TEST(SharedFunctions, ClassIdsAreComparedExactly_LetterCaseIncluded)
{
    std::unique_ptr<IFunction> exact(Zolva::Runtime::CreateObject<IFunction>(kIdentityId));
    EXPECT_NE(nullptr, exact);
    // The same id written in capitals names no class, because ids are matched character by
    // character. Code that normalises the case of an id would therefore stop finding its class.
    EXPECT_EQ(nullptr, Zolva::Runtime::CreateObject("{83A9F6B1-2360-44F2-9EA2-C0A75A47A554}", kIFunctionId));
}

TEST(SharedFunctions, WrittenToXmlAndReadBackByClassId_EvaluatesTheSame)
{
    for (const Library::Class& c : Library::kClasses)
    {
        SCOPED_TRACE(c.name);
        std::string text;
        {
            // The inner scope destroys the writing object before anything is read, so the text is
            // all that passes from one side to the other.
            CXmlDataObject xml("state");
            ASSERT_TRUE(xml.WriteObject("function", CTypeSerializer(&c.getShared())));
            char* saved = nullptr;
            ASSERT_TRUE(xml.SaveToString(&saved));
            text = saved;
            // SaveToString hands over an array that the caller has to release with delete[]; the
            // text is copied first.
            delete[] saved;
        }
        // The content key is derived from the class id, so finding it in the text shows that the
        // content was filed under the right class. The returned array belongs to the caller.
        std::unique_ptr<char[]> contentKey(CTypeSerializer::MakeContentKey(c.classId));
        EXPECT_NE(std::string::npos, text.find(contentKey.get())) << text;

        CXmlDataObject loaded("other");
        ASSERT_TRUE(loaded.Parse(text.c_str(), text.size()));
        IFunction* read = nullptr;
        TRuntimeDeSerializer<IFunction> reader(&read);
        ASSERT_TRUE(loaded.ReadObject("function", reader));
        // The reader leaves the new object to the caller. Taking ownership before the next
        // assertion keeps it from leaking if the test returns there.
        std::unique_ptr<IFunction> holder(read);
        ASSERT_NE(nullptr, read);
        EXPECT_NE(&c.getShared(), read);
        ExpectSameFunction(c, *read);
    }
}

TEST(SharedFunctions, StoredFunctionRead_AsFunctionOfTwoVariables_MakesNothing)
{
    CXmlDataObject xml("state");
    ASSERT_TRUE(xml.WriteObject("function", CTypeSerializer(&FunctionsLibrary::GetIdentityFunction())));
    IBinaryFunction* read = nullptr;
    TRuntimeDeSerializer<IBinaryFunction> reader(&read);
    // The identity function has no two-variable interface, so asking for one must fail instead of
    // returning a pointer of the wrong type.
    EXPECT_FALSE(xml.ReadObject("function", reader));
    EXPECT_EQ(nullptr, read);
}

// A list element that writes one function by type; default-constructible so that it fits a framework vector.
class CFunctionWriter : public ISerialize
{
public:
    // The vector creates its elements before the loop assigns them, which is why an empty writer
    // must be possible. The function is only pointed to and has to outlive the writer.
    CFunctionWriter() : m_pFunction(nullptr) {}
    explicit CFunctionWriter(const IFunction* function) : m_pFunction(function) {}
    bool Serialize(IWriteDataStream& stream) const override { return CTypeSerializer(m_pFunction).Serialize(stream); }

private:
    const IFunction* m_pFunction;
};

TEST(SharedFunctions, ListOfFunctions_WritesCountAndNumberedItemsAndReadsBack)
{
    const int count = static_cast<int>(Library::kCount);
    Zolva::Core::TDynamicVector<CFunctionWriter> writers(count);
    for (int i = 0; i < count; ++i)
        writers[i] = CFunctionWriter(&Library::kClasses[i].getShared());
    CXmlDataObject xml("functions");
    ASSERT_TRUE(TVectorSerializer<Zolva::Core::TDynamicVector<CFunctionWriter>>(writers, "item").Serialize(xml));

    int storedCount = 0;
    // The list prefix "item" yields one key for the length, "itemCount", and one per element,
    // "item0" up to count - 1. The key numbered count must be absent.
    EXPECT_TRUE(xml.ReadInt("itemCount", storedCount));
    EXPECT_EQ(count, storedCount);
    for (int i = 0; i < count; ++i)
        EXPECT_TRUE(xml.HasKey(("item" + std::to_string(i)).c_str())) << i;
    EXPECT_FALSE(xml.HasKey(("item" + std::to_string(count)).c_str()));

    typedef Zolva::Core::TDynamicVector<TRuntimeDeSerializer<IFunction>> CReaders;
    CReaders readers;
    ASSERT_TRUE(TDynamicVectorDeSerializer<CReaders>(readers, "item").DeSerialize(xml));
    ASSERT_EQ(count, readers.GetCount());
    for (int i = 0; i < count; ++i)
    {
        SCOPED_TRACE(Library::kClasses[i].name);
        // Each reader element gives out a plain pointer, and this test takes over its deletion.
        std::unique_ptr<IFunction> read(readers[i].Get());
        ASSERT_NE(nullptr, read);
        EXPECT_NE(&Library::kClasses[i].getShared(), read.get());
        ExpectSameFunction(Library::kClasses[i], *read);
    }
}

TEST(SharedFunctions, ReadingIntoAHolderOfASharedInstance_NeverWritesIntoIt)
{
    const IFunction& shared = FunctionsLibrary::GetIdentityFunction();
    CXmlDataObject complete("state");
    ASSERT_TRUE(CTypeSerializer(&shared).Serialize(complete));
    // An undo state that names no type: only the content.
    CXmlDataObject typeless("state");
    std::unique_ptr<char[]> contentKey(CTypeSerializer::MakeContentKey(kIdentityId));
    // The content goes directly under its key, without the type entry that CTypeSerializer would
    // add, so the reader has to rely on the type of the object already held.
    ASSERT_TRUE(typeless.WriteObject(contentKey.get(), shared));
    ZolvaTest::IncrementalReadStream incremental(typeless);

    for (const IReadDataStream* stream : {static_cast<const IReadDataStream*>(&complete),
                                          static_cast<const IReadDataStream*>(&incremental)})
    {
        // The false flag marks the function as not owned: the holder merely borrows the shared
        // instance.
        Zolva::Core::TOwnershipWithClone<const IFunction> holder(&shared, false);
        TOwnershipWithCloneTypeDeSerializer<IFunction> reader(holder);
        ASSERT_TRUE(reader.DeSerialize(*stream));
        ASSERT_NE(nullptr, holder.Get());
        // The holder must have moved to an object of its own. Reading into the borrowed one would
        // change the function for every other user of the shared instance.
        EXPECT_NE(&shared, holder.Get());
        EXPECT_TRUE(holder.IsOwned());
        EXPECT_STREQ(kIdentityId, holder->GetTypeId());
        EXPECT_EQ(-2.5, holder->GetValue(-2.5));
    }
    EXPECT_EQ(&shared, &FunctionsLibrary::GetIdentityFunction());
    EXPECT_EQ(4.0, shared.GetValue(4.0));
}

} // namespace
