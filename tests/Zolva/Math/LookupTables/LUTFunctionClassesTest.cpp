/*
 * Checks the identity and the storage by type of the lookup table function classes, both the plain
 * and the circular ones. A table of cases pairs each class with its expected id and name and with
 * a factory for a filled object. One test compares these with the type information and with what
 * the object registry creates; the other sends a filled object through a memory stream and
 * compares the result with the source. A new class joins both tests by one more entry in the
 * table.
 */
#include "Zolva/Core/Runtime/CObjectsFactory.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Core/Serialization/Typed/CTypeSerializer.h"
#include "Zolva/Core/Serialization/Typed/TRuntimeDeSerializer.h"
#include "Zolva/Math/Functions/FunctionTypeTexts.h"
#include "Zolva/Math/LookupTables/LUTFunctionClasses.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Zolva::Math;

namespace {

// The curve is not zero between its roots -1, 0 and 1, so a filled table can be told from an empty
// one: at 0.5 it gives 0.125 - 0.5 = -0.375.
template <class T>
T Wave(T x)
{
    return x * x * x - x;
}

template <class Class>
std::string TypeName()
{
    return Zolva::Runtime::TTypeInfo<Class>::GetInstance().GetName();
}

struct ClassCase
{
    const char* id;
    const char* name;
    // The concrete class is known only inside the Case template; these two callables carry its
    // name lookup and construction into a plain list that a loop can walk.
    std::function<std::string()> typeName;
    // A filled object of the class.
    std::function<IFunction*()> make;
};

template <class Class>
ClassCase Case(const char* id, const char* name)
{
    typedef typename Class::ValueType T;
    // Nine samples over [-1, 1] lie 0.25 apart. The value type casts make one template serve the
    // float and the double tables. The caller owns the returned object.
    return {id, name, &TypeName<Class>, []() { return new Class(9, &Wave<T>, T(-1), T(1)); }};
}

std::vector<ClassCase> AllClasses()
{
    return {
        Case<CNearestFloat32LUTFunction>("{231C870E-FE12-41c6-8C0D-922CA68AD4F4}", "NearestFloat32LutTable"),
        Case<CLinearFloat32LUTFunction>("{1AB22102-22F5-45b9-BDAF-54B85C61968F}", "LinearFloat32LutTable"),
        Case<CConstrainedSplineFloat32LUTFunction>("{CBE364D9-829B-4dd4-91B0-69DE39D28923}",
                                                   "ConstrainedSplineFloat32LutTable"),
        Case<CNearestFloat32CircularLUTFunction>("{C33C6CF6-09E7-47A3-BDEA-D6859969022E}",
                                                 "NearestFloat32CircularLutTable"),
        Case<CLinearFloat32CircularLUTFunction>("{1591F27D-516A-4D26-806D-BCAF5444EE31}",
                                                "LinearFloat32CircularLutTable"),
        Case<CConstrainedSplineFloat32CircularLUTFunction>("{AAC13163-0B6E-4a60-A1BE-257878A0B336}",
                                                           "ConstrainedSplineFloat32CircularLutTable"),
        Case<CDeprecatedConstrainedSplineFloat32CircularLUTFunction>(
            "{C2D27847-1FD3-461e-9E92-922EAE3D07E2}", "DeprecatedConstrainedSplineFloat32CircularLutTable"),
        Case<CNearestFloat64LUTFunction>("{D568469B-FBD0-41d4-AAF7-B66CA0F5B62A}", "NearestFloat64LutTable"),
        Case<CLinearFloat64LUTFunction>("{0DC93898-2AE9-4dea-B435-A1E7D2862B8E}", "LinearFloat64LutTable"),
        Case<CConstrainedSplineFloat64LUTFunction>("{629B2D7F-DC01-4b8f-807A-404F3C396155}",
                                                   "ConstrainedSplineFloat64LutTable"),
        Case<CConstrainedSplineFloat64CircularLUTFunction>("{F659F5AF-E3E2-455d-82B7-F07A47473B31}",
                                                           "ConstrainedSplineFloat64CircularLutTable"),
    };
}

TEST(LUTFunctionClasses, EachClassHasItsIdAndNameAndIsCreatedOnlyAsAFunctionOfOneVariable)
{
    for (const ClassCase& c : AllClasses())
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<IFunction> made(c.make());
        EXPECT_STREQ(c.id, made->GetTypeId());
        EXPECT_EQ(c.name, c.typeName());

        std::unique_ptr<IFunction> created(Zolva::Runtime::CreateObject<IFunction>(c.id));
        ASSERT_NE(nullptr, created);
        EXPECT_STREQ(c.id, created->GetTypeId());
        // An object from the registry has no samples yet and evaluates to zero. The argument 0.5
        // falls on a sample of the filled table, where the result would be -0.375.
        EXPECT_EQ(0.0, created->GetValue(0.5));

        // The registry checks the requested interface as well as the id, so a one-variable class
        // is refused as a two-variable function or as a constant.
        EXPECT_EQ(nullptr, Zolva::Runtime::CreateObject(c.id, TypeTexts::IBinaryFunctionId));
        EXPECT_EQ(nullptr, Zolva::Runtime::CreateObject(c.id, TypeTexts::IConstantId));
        // Every id in the table contains capital letters, so the lowered text always differs from
        // the registered one and must not be found.
        std::string lowerCase(c.id);
        for (char& ch : lowerCase)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        // The cast to unsigned char above is needed because tolower is undefined for negative
        // values other than EOF.
        EXPECT_EQ(nullptr, Zolva::Runtime::CreateObject(lowerCase.c_str(), TypeTexts::IFunctionId));
    }
}

TEST(LUTFunctionClasses, StoredByTypeEachClassIsRecreatedThroughTheRegistry)
{
    for (const ClassCase& c : AllClasses())
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<IFunction> source(c.make());
        Zolva::Serialization::CMemDataObject stream;
        ASSERT_TRUE(stream.WriteObject("curve", Zolva::Serialization::CTypeSerializer(source.get())));

        IFunction* read = nullptr;
        Zolva::Serialization::TRuntimeDeSerializer<IFunction> reader(&read);
        ASSERT_TRUE(stream.ReadObject("curve", reader));
        std::unique_ptr<IFunction> holder(read);
        ASSERT_NE(nullptr, read);
        EXPECT_STREQ(c.id, read->GetTypeId());
        // The arguments cover both sides beyond the range, its two ends and points between
        // samples. Equality is exact because the stored samples must come back bit for bit.
        for (double x : {-2.0, -1.0, -0.55, 0.0, 0.3, 0.999, 1.0, 4.0})
            EXPECT_EQ(source->GetValue(x), read->GetValue(x)) << x;

        std::unique_ptr<IFunction> clone(read->Clone());
        // The object that was read is destroyed before its clone is used, so a clone that still
        // pointed into the original's table would be exposed.
        holder.reset();
        EXPECT_STREQ(c.id, clone->GetTypeId());
        EXPECT_EQ(source->GetValue(0.3), clone->GetValue(0.3));
    }
}

} // namespace
