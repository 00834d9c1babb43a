#include "Zolva/Math/FunctionsLibrary/SharedFunctions.h"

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

const char* const kIFunctionId = "{EC7456EE-AA8C-421c-B49E-3E5CA6519665}";
const char* const kIBinaryFunctionId = "{C3FE0CFA-7AAC-413b-B803-A9B885B86EE1}";
const char* const kIConstantId = "{EAD44198-7EE3-4880-BC12-476597EF40AA}";
const char* const kIdentityId = "{83A9F6B1-2360-44f2-9EA2-C0A75A47A554}";

struct LibraryClass
{
    const char* name;
    const char* classId;
    double (*function)(double);
    const IFunction& (*getShared)();
    const Zolva::Runtime::IRTTypeInfo& typeInfo;
};

#define ZOLVA_LIBRARY_CLASS(F, id)                                                                                \
    {                                                                                                             \
        "TFunction<&FunctionsLibrary::" #F ">", id, &FunctionsLibrary::F,                                         \
            []() -> const IFunction& { return FunctionsLibrary::Get##F##Function(); },                            \
            TTypeInfo<TFunction<&FunctionsLibrary::F>>::GetInstance()                                             \
    }

const LibraryClass kClasses[] = {
    ZOLVA_LIBRARY_CLASS(Identity, "{83A9F6B1-2360-44f2-9EA2-C0A75A47A554}"),
    ZOLVA_LIBRARY_CLASS(Negate, "{69196412-EAD8-45aa-B0F6-BD128B2E5E8E}"),
    ZOLVA_LIBRARY_CLASS(Square, "{F31A0DDB-1670-420a-AA0B-4AED41271DBC}"),
    ZOLVA_LIBRARY_CLASS(SquareRoot, "{9BA5267D-D300-4315-8C25-BDF46423F139}"),
    ZOLVA_LIBRARY_CLASS(Exp, "{40211AEA-B310-4254-BE94-B7E5B99CE707}"),
    ZOLVA_LIBRARY_CLASS(Log, "{7367BBAB-A156-48b9-A512-4F1912C56839}"),
    ZOLVA_LIBRARY_CLASS(NormExp, "{FB1F81BF-F8E7-40ba-8EBE-403988A2E994}"),
    ZOLVA_LIBRARY_CLASS(NormLog, "{94E073D9-BACD-49be-B08C-A70980F5E84E}"),
    ZOLVA_LIBRARY_CLASS(NormExp1, "{8D0E0F88-5C79-4f48-AD24-1C6BE1A8904B}"),
    ZOLVA_LIBRARY_CLASS(NormLog1, "{10DF14BD-357A-4458-905B-369AD2FD8B21}"),
    ZOLVA_LIBRARY_CLASS(NormExp2, "{47C095AC-4502-4b60-97D3-B3D3F3A7A87A}"),
    ZOLVA_LIBRARY_CLASS(NormLog2, "{716AB1B3-FEA8-4dec-B3EA-99B1CCDF852D}"),
    ZOLVA_LIBRARY_CLASS(NormExp3, "{F9CA1474-22AE-400b-AFC8-D9A077738A81}"),
    ZOLVA_LIBRARY_CLASS(NormLog3, "{7F4CF089-3DF2-40e4-83F3-736603B40160}"),
    ZOLVA_LIBRARY_CLASS(TodB, "{9C5BC273-DBD2-4900-B2C7-BAA8A4284487}"),
    ZOLVA_LIBRARY_CLASS(FromdB, "{18C4A2D7-BD79-486a-B12E-B21F32FBBF0F}"),
    ZOLVA_LIBRARY_CLASS(Not, "{F6D3F1CB-9FC7-414e-A0EF-A5D60928AC52}"),
    ZOLVA_LIBRARY_CLASS(Cos, "{8D84EA0E-1D78-4169-96A2-A6C37A8ACD46}"),
    ZOLVA_LIBRARY_CLASS(Sin, "{50F1B4E0-13CD-42b1-AD49-4D63F0CF2432}"),
    ZOLVA_LIBRARY_CLASS(Tan, "{4E0F4888-B561-4e5a-9563-315B667D1E18}"),
    ZOLVA_LIBRARY_CLASS(Cosh, "{83C7C189-D7BB-4b92-899F-892D82545E44}"),
    ZOLVA_LIBRARY_CLASS(Sinh, "{07429AE8-D018-4df8-B2F3-C9534773818F}"),
    ZOLVA_LIBRARY_CLASS(Tanh, "{37350F24-0D6A-43ac-BAF2-EC78838DA237}"),
    ZOLVA_LIBRARY_CLASS(Floor, "{D40F8690-718C-4618-8C0F-0557C0DE4093}"),
    ZOLVA_LIBRARY_CLASS(Ceil, "{BC7532AE-67AC-4498-9173-B49FBADBBCD8}"),
    ZOLVA_LIBRARY_CLASS(Round, "{D5FB4F0A-614D-422e-877F-87FB9894ADCB}"),
    ZOLVA_LIBRARY_CLASS(Abs, "{7D162F87-5903-4052-9DE6-1A40211A5812}"),
};

#undef ZOLVA_LIBRARY_CLASS

const double kPoints[] = {0.0,   -0.0, 0.5, -0.5, 1.0, -1.0, 2.5, -2.5, 0.001, 1e6, -1e6, 3.0e9,
                          -40.0, 20.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};

// Same value, NaN equal to NaN, zeros compared with their sign.
bool SameValue(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return a == b && std::signbit(a) == std::signbit(b);
}

void ExpectSameFunction(const LibraryClass& c, const IFunction& function)
{
    EXPECT_STREQ(c.classId, function.GetTypeId());
    for (double x : kPoints)
        EXPECT_TRUE(SameValue(c.function(x), function.GetValue(x))) << "x = " << x;
}

TEST(SharedFunctions, InterfacesHaveTheirIds)
{
    EXPECT_STREQ(kIFunctionId, TTypeInfo<IFunction>::GetInstance().GetId());
    EXPECT_STREQ(kIBinaryFunctionId, TTypeInfo<IBinaryFunction>::GetInstance().GetId());
    EXPECT_STREQ(kIConstantId, TTypeInfo<IConstant>::GetInstance().GetId());
    EXPECT_STREQ("IFunction", TTypeInfo<IFunction>::GetInstance().GetName());
}

TEST(SharedFunctions, EachClassHasItsNameIdAndOneSharedInstance)
{
    std::set<std::string> ids;
    for (const LibraryClass& c : kClasses)
    {
        SCOPED_TRACE(c.name);
        const IFunction& shared = c.getShared();
        EXPECT_EQ(&shared, &c.getShared());
        ExpectSameFunction(c, shared);
        EXPECT_STREQ(c.name, c.typeInfo.GetName());
        // The id handed out is the very text the class is registered under.
        EXPECT_EQ(c.typeInfo.GetId(), shared.GetTypeId());
        ids.insert(c.classId);
    }
    EXPECT_EQ(27u, ids.size());
}

TEST(SharedFunctions, EveryClassIsRegisteredUnderIFunctionOnly)
{
    for (const LibraryClass& c : kClasses)
    {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Zolva::Runtime::ImplementsInterface(c.classId, kIFunctionId));
        std::unique_ptr<IFunction> created(Zolva::Runtime::CreateObject<IFunction>(c.classId));
        ASSERT_NE(nullptr, created);
        EXPECT_NE(&c.getShared(), created.get());
        ExpectSameFunction(c, *created);

        EXPECT_EQ(nullptr, Zolva::Runtime::CreateObject(c.classId, kIBinaryFunctionId));
        EXPECT_EQ(nullptr, Zolva::Runtime::CreateObject(c.classId, kIConstantId));
    }
    // Ids are compared exactly, letter case included.
    EXPECT_EQ(nullptr, Zolva::Runtime::CreateObject("{83A9F6B1-2360-44F2-9EA2-C0A75A47A554}", kIFunctionId));
}

TEST(SharedFunctions, Clone_IsNewIndependentObjectOfTheSameClass)
{
    for (const LibraryClass& c : kClasses)
    {
        SCOPED_TRACE(c.name);
        const IFunction& shared = c.getShared();
        std::unique_ptr<IFunction> clone(shared.Clone());
        ASSERT_NE(nullptr, clone);
        EXPECT_NE(&shared, clone.get());
        ExpectSameFunction(c, *clone);
        std::unique_ptr<IFunction> cloneOfClone(clone->Clone());
        clone.reset();
        ExpectSameFunction(c, *cloneOfClone);
        // Deleting copies leaves the shared instance usable.
        cloneOfClone.reset();
        ExpectSameFunction(c, shared);
    }
}

TEST(SharedFunctions, WrittenToXmlAndReadBackByClassId_EvaluatesTheSame)
{
    for (const LibraryClass& c : kClasses)
    {
        SCOPED_TRACE(c.name);
        std::string text;
        {
            CXmlDataObject xml("state");
            ASSERT_TRUE(xml.WriteObject("function", CTypeSerializer(&c.getShared())));
            char* saved = nullptr;
            ASSERT_TRUE(xml.SaveToString(&saved));
            text = saved;
            delete[] saved;
        }
        std::unique_ptr<char[]> contentKey(CTypeSerializer::MakeContentKey(c.classId));
        EXPECT_NE(std::string::npos, text.find(contentKey.get())) << text;

        CXmlDataObject loaded("other");
        ASSERT_TRUE(loaded.Parse(text.c_str(), text.size()));
        IFunction* read = nullptr;
        TRuntimeDeSerializer<IFunction> reader(&read);
        ASSERT_TRUE(loaded.ReadObject("function", reader));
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
    EXPECT_FALSE(xml.ReadObject("function", reader));
    EXPECT_EQ(nullptr, read);
}

// A list element that writes one function by type; default-constructible so that it fits a framework vector.
class CFunctionWriter : public ISerialize
{
public:
    CFunctionWriter() : m_pFunction(nullptr) {}
    explicit CFunctionWriter(const IFunction* function) : m_pFunction(function) {}
    bool Serialize(IWriteDataStream& stream) const override { return CTypeSerializer(m_pFunction).Serialize(stream); }

private:
    const IFunction* m_pFunction;
};

TEST(SharedFunctions, ListOfFunctions_WritesCountAndNumberedItemsAndReadsBack)
{
    const int count = static_cast<int>(sizeof(kClasses) / sizeof(kClasses[0]));
    Zolva::Core::TDynamicVector<CFunctionWriter> writers(count);
    for (int i = 0; i < count; ++i)
        writers[i] = CFunctionWriter(&kClasses[i].getShared());
    CXmlDataObject xml("functions");
    ASSERT_TRUE(TVectorSerializer<Zolva::Core::TDynamicVector<CFunctionWriter>>(writers, "item").Serialize(xml));

    int storedCount = 0;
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
        SCOPED_TRACE(kClasses[i].name);
        std::unique_ptr<IFunction> read(readers[i].Get());
        ASSERT_NE(nullptr, read);
        EXPECT_NE(&kClasses[i].getShared(), read.get());
        ExpectSameFunction(kClasses[i], *read);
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
    ASSERT_TRUE(typeless.WriteObject(contentKey.get(), shared));
    ZolvaTest::IncrementalReadStream incremental(typeless);

    for (const IReadDataStream* stream : {static_cast<const IReadDataStream*>(&complete),
                                          static_cast<const IReadDataStream*>(&incremental)})
    {
        Zolva::Core::TOwnershipWithClone<const IFunction> holder(&shared, false);
        TOwnershipWithCloneTypeDeSerializer<IFunction> reader(holder);
        ASSERT_TRUE(reader.DeSerialize(*stream));
        ASSERT_NE(nullptr, holder.Get());
        EXPECT_NE(&shared, holder.Get());
        EXPECT_TRUE(holder.IsOwned());
        EXPECT_STREQ(kIdentityId, holder->GetTypeId());
        EXPECT_EQ(-2.5, holder->GetValue(-2.5));
    }
    EXPECT_EQ(&shared, &FunctionsLibrary::GetIdentityFunction());
    EXPECT_EQ(4.0, shared.GetValue(4.0));
}

} // namespace
