/*
 * Runs one set of checks over three classes that each hold a single double, so that they stay
 * alike in evaluation and storage. The table kValueClasses supplies a factory and a setter for
 * each class, and the table-driven tests loop over it, handling the objects through
 * ITypeSerializable and getting the value back with ValueOf. The last test covers the clone of
 * CConstant alone.
 */
#include "Zolva/Math/Functions/CConstant.h"

#include "Support/IncrementalReadStream.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Math/FunctionTestSupport.h"
#include "Zolva/Math/Functions/CConstantBinaryFunction.h"
#include "Zolva/Math/Functions/CConstantFunction.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Zolva::Math;
using namespace Zolva::Serialization;
using namespace ZolvaTest;

namespace {

// The three classes that hold one double under "value": CConstant and the constant functions of one and two
// variables share their storage rules.
struct ValueClass
{
    // Passed to SCOPED_TRACE, so a failure inside a loop tells which class it belongs to.
    const char* name;
    // Returns a new object that the caller must delete; the tests put it into a unique_ptr at
    // once.
    std::function<ITypeSerializable*(double)> make;
    // The object must be of this entry's own class, since dynamic_cast to a reference throws
    // std::bad_cast otherwise.
    std::function<void(ITypeSerializable&, double)> setValue;
};

const ValueClass kValueClasses[] = {
    {"CConstant", [](double v) { return new CConstant(v); },
     [](ITypeSerializable& o, double v) { dynamic_cast<CConstant&>(o).SetValue(v); }},
    {"CConstantFunction", [](double v) { return new CConstantFunction(v); },
     [](ITypeSerializable& o, double v) { dynamic_cast<CConstantFunction&>(o).SetValue(v); }},
    {"CConstantBinaryFunction", [](double v) { return new CConstantBinaryFunction(v); },
     [](ITypeSerializable& o, double v) { dynamic_cast<CConstantBinaryFunction&>(o).SetValue(v); }},
};

// The value an object of these classes gives (the same for every argument).
double ValueOf(const ITypeSerializable& object)
{
    // Samples has to give at least one value, because front() on an empty vector is undefined.
    const std::vector<double> values = Samples(object);
    for (double v : values)
        EXPECT_EQ(values.front(), v) << "the same value for every argument";
    return values.front();
}

TEST(CConstant, ValueClasses_HoldTheirValueForEveryArgument)
{
    for (const ValueClass& c : kValueClasses)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ITypeSerializable> object(c.make(3.0));
        EXPECT_EQ(3.0, ValueOf(*object));
        c.setValue(*object, -0.5);
        EXPECT_EQ(-0.5, ValueOf(*object));
        // The temporary unique_ptr lives until the end of the full expression, so the object is
        // still there while ValueOf reads it.
        EXPECT_EQ(0.0, ValueOf(*std::unique_ptr<ITypeSerializable>(c.make(0.0))));
    }
}

TEST(CConstant, ValueClasses_WriteAndReadValue)
{
    for (const ValueClass& c : kValueClasses)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ITypeSerializable> written(c.make(6.25));
        CMemDataObject stream;
        ASSERT_TRUE(written->Serialize(stream));
        double stored = 0.0;
        EXPECT_TRUE(stream.ReadDouble("value", stored));
        EXPECT_EQ(6.25, stored);
        EXPECT_EQ(1, stream.GetCount());

        // Starting from 1 instead of 6.25 makes sure that the value seen afterwards came from the
        // stream.
        std::unique_ptr<ITypeSerializable> read(c.make(1.0));
        EXPECT_TRUE(read->DeSerialize(stream));
        EXPECT_EQ(6.25, ValueOf(*read));
    }
}

TEST(CConstant, ValueClasses_MissingValueIsZeroInCompleteStreamKeptInIncremental)
{
    for (const ValueClass& c : kValueClasses)
    {
        SCOPED_TRACE(c.name);
        CMemDataObject empty;
        std::unique_ptr<ITypeSerializable> complete(c.make(9.0));
        // A complete stream without the key turns 9 into 0 and answers false. The incremental read
        // below takes the same absence as "no change", keeps 9 and answers true.
        EXPECT_FALSE(complete->DeSerialize(empty));
        EXPECT_EQ(0.0, ValueOf(*complete));

        std::unique_ptr<ITypeSerializable> incremental(c.make(9.0));
        EXPECT_TRUE(incremental->DeSerialize(IncrementalReadStream(empty)));
        EXPECT_EQ(9.0, ValueOf(*incremental));

        // A value of another kind that is not a number reads as missing.
        CMemDataObject text;
        text.WriteString("value", "not a number");
        std::unique_ptr<ITypeSerializable> bad(c.make(9.0));
        EXPECT_FALSE(bad->DeSerialize(text));
        EXPECT_EQ(0.0, ValueOf(*bad));
    }
}

TEST(CConstant, Clone_IsIndependentCopy)
{
    CConstant constant(2.0);
    std::unique_ptr<IConstant> clone(constant.Clone());
    constant.SetValue(5.0);
    EXPECT_EQ(2.0, clone->GetValue());
    EXPECT_STREQ(kConstantId, clone->GetTypeId());
}

} // namespace
