#include "Zolva/Math/FunctionsLibrary/SharedBinaryFunctions.h"

#include "Zolva/Core/Runtime/CObjectsFactory.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Core/Serialization/Typed/CTypeSerializer.h"
#include "Zolva/Core/Serialization/Typed/TRuntimeDeSerializer.h"
#include "Zolva/Math/Functions/IConstant.h"
#include "Zolva/Math/Functions/IFunction.h"

#include <gtest/gtest.h>

#include <cmath>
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

struct LibraryClass
{
    const char* name;
    const char* classId;
    double (*function)(double, double);
    const IBinaryFunction& (*getShared)();
    const Zolva::Runtime::IRTTypeInfo& typeInfo;
};

#define ZOLVA_BINARY_CLASS(F, id)                                                                                 \
    {                                                                                                             \
        "TBinaryFunction<&FunctionsLibrary::" #F ">", id, &FunctionsLibrary::F,                                   \
            []() -> const IBinaryFunction& { return FunctionsLibrary::Get##F##Function(); },                      \
            TTypeInfo<TBinaryFunction<&FunctionsLibrary::F>>::GetInstance()                                       \
    }

// In the order of registration.
const LibraryClass kClasses[] = {
    ZOLVA_BINARY_CLASS(Average, "{9038848C-7E52-4f6e-AE4A-ED90434DA85A}"),
    ZOLVA_BINARY_CLASS(Max, "{B48E24EF-CB0D-4bc6-B55E-370474A89CE7}"),
    ZOLVA_BINARY_CLASS(Min, "{95C6E20A-3D3C-4087-AE9E-33900A0BE55C}"),
    ZOLVA_BINARY_CLASS(Sum, "{A5E6BA89-DBC5-4659-BCAB-6CAD11C0FDB3}"),
    ZOLVA_BINARY_CLASS(Difference, "{B32E9916-D75D-4a9f-B240-C07B49A87E16}"),
    ZOLVA_BINARY_CLASS(Product, "{6CD1764A-CCA1-4872-B522-E5D286388A08}"),
    ZOLVA_BINARY_CLASS(Power, "{F9BD87B6-6B43-4678-BF35-84EB34DC47C2}"),
    ZOLVA_BINARY_CLASS(Division, "{B5669294-5F80-4c67-B405-5D4B61363532}"),
    ZOLVA_BINARY_CLASS(Module, "{5300A115-1DD0-4694-B21A-6D6E1232AF8A}"),
    ZOLVA_BINARY_CLASS(Distance, "{9704DD1D-629D-45ea-AB62-D54657D47EC9}"),
    ZOLVA_BINARY_CLASS(Equality, "{63B8D979-D152-438a-87B6-B48231AA2B6E}"),
    ZOLVA_BINARY_CLASS(NotEqual, "{BA4B3571-18B4-41af-90BE-C43889CFB186}"),
    ZOLVA_BINARY_CLASS(LowerThan, "{A8DC6D2E-36B4-4c13-859A-A79594E40ABA}"),
    ZOLVA_BINARY_CLASS(LowerThanEqual, "{AEE0F237-8EEC-43fc-B440-EFA3DC05AA2E}"),
    ZOLVA_BINARY_CLASS(GreaterThan, "{7C4EE5B2-03D0-4d5c-A040-35E565535C0A}"),
    ZOLVA_BINARY_CLASS(GreaterThanEqual, "{1840E00F-B2A7-46e7-B48B-79ECC2E61AEA}"),
    ZOLVA_BINARY_CLASS(And, "{CB069C1A-0CF5-46e2-B43F-E0DDDCDC739F}"),
    ZOLVA_BINARY_CLASS(Or, "{31547569-62DE-4f2d-817B-E272ACD7E188}"),
    ZOLVA_BINARY_CLASS(Modulo, "{531FD5C1-F795-41af-8E20-BB3B4C1DAEA4}"),
    ZOLVA_BINARY_CLASS(X, "{665E9CCB-3130-40d1-A010-CF45501EF826}"),
    ZOLVA_BINARY_CLASS(Y, "{5B8476AC-CC3B-4cd5-9F3B-3AB71CE7E2D0}"),
};

#undef ZOLVA_BINARY_CLASS

const double kPoints[] = {0.0, -0.0, 0.5, -2.5, 1.0, 3.0, 7.9, -7.0, 1e6, std::numeric_limits<double>::infinity()};

bool SameValue(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return a == b && std::signbit(a) == std::signbit(b);
}

// The object evaluates as the library function with x as its first and y as its second argument.
void ExpectSameFunction(const LibraryClass& c, const IBinaryFunction& function)
{
    EXPECT_STREQ(c.classId, function.GetTypeId());
    for (double x : kPoints)
        for (double y : kPoints)
            EXPECT_TRUE(SameValue(c.function(x, y), function.GetValue(x, y))) << "x = " << x << ", y = " << y;
}

TEST(SharedBinaryFunctions, EachClassHasItsNameIdAndOneSharedInstance)
{
    std::set<std::string> ids;
    for (const LibraryClass& c : kClasses)
    {
        SCOPED_TRACE(c.name);
        const IBinaryFunction& shared = c.getShared();
        EXPECT_EQ(&shared, &c.getShared());
        ExpectSameFunction(c, shared);
        EXPECT_STREQ(c.name, c.typeInfo.GetName());
        EXPECT_EQ(c.typeInfo.GetId(), shared.GetTypeId());
        ids.insert(c.classId);
    }
    EXPECT_EQ(21u, ids.size());
}

TEST(SharedBinaryFunctions, ArgumentsKeepTheirOrder)
{
    EXPECT_EQ(2.0, FunctionsLibrary::GetAverageFunction().GetValue(1.0, 3.0));
    EXPECT_EQ(3.0, FunctionsLibrary::GetDifferenceFunction().GetValue(5.0, 2.0));
    EXPECT_EQ(8.0, FunctionsLibrary::GetPowerFunction().GetValue(2.0, 3.0));
    EXPECT_EQ(2.5, FunctionsLibrary::GetDivisionFunction().GetValue(5.0, 2.0));
    EXPECT_EQ(1.0, FunctionsLibrary::GetLowerThanFunction().GetValue(1.0, 2.0));
    EXPECT_EQ(-1.0, FunctionsLibrary::GetModuloFunction().GetValue(-7.0, 3.0));
    EXPECT_EQ(5.0, FunctionsLibrary::GetXFunction().GetValue(5.0, 9.0));
    EXPECT_EQ(9.0, FunctionsLibrary::GetYFunction().GetValue(5.0, 9.0));
}

TEST(SharedBinaryFunctions, EveryClassIsRegisteredUnderIBinaryFunctionOnly)
{
    for (const LibraryClass& c : kClasses)
    {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Zolva::Runtime::ImplementsInterface(c.classId, kIBinaryFunctionId));
        std::unique_ptr<IBinaryFunction> created(Zolva::Runtime::CreateObject<IBinaryFunction>(c.classId));
        ASSERT_NE(nullptr, created);
        EXPECT_NE(&c.getShared(), created.get());
        ExpectSameFunction(c, *created);
        EXPECT_EQ(nullptr, Zolva::Runtime::CreateObject(c.classId, kIFunctionId));
        EXPECT_EQ(nullptr, Zolva::Runtime::CreateObject(c.classId, kIConstantId));
    }
}

TEST(SharedBinaryFunctions, Clone_IsNewObjectAndLeavesSharedInstanceUsable)
{
    for (const LibraryClass& c : kClasses)
    {
        SCOPED_TRACE(c.name);
        const IBinaryFunction& shared = c.getShared();
        std::unique_ptr<IBinaryFunction> clone(shared.Clone());
        ASSERT_NE(nullptr, clone);
        EXPECT_NE(&shared, clone.get());
        ExpectSameFunction(c, *clone);
        clone.reset();
        ExpectSameFunction(c, shared);
    }
}

TEST(SharedBinaryFunctions, WritesAndReadsNothing)
{
    for (const LibraryClass& c : kClasses)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<IBinaryFunction> function(c.getShared().Clone());
        CMemDataObject stream;
        EXPECT_TRUE(function->Serialize(stream));
        EXPECT_EQ(0, stream.GetCount());
        EXPECT_TRUE(function->DeSerialize(stream));
    }
}

TEST(SharedBinaryFunctions, StoredBinaryFunctionRead_AsFunctionOfOneVariable_MakesNothing)
{
    CMemDataObject stream;
    ASSERT_TRUE(stream.WriteObject("function", CTypeSerializer(&FunctionsLibrary::GetAverageFunction())));
    IFunction* read = nullptr;
    TRuntimeDeSerializer<IFunction> reader(&read);
    EXPECT_FALSE(stream.ReadObject("function", reader));
    EXPECT_EQ(nullptr, read);
}

} // namespace
