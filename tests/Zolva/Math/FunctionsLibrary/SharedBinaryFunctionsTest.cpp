/*
 * Checks the two-variable functions of the library through their shared instances: which argument
 * is which, that they store no state, and that a stored one is not recreated as a function of one
 * variable. Evaluation goes straight to the shared objects, while the storage test works on a
 * clone, so nothing is read into an instance that others use.
 */
#include "Zolva/Math/FunctionsLibrary/SharedBinaryFunctions.h"

#include "Zolva/Math/FunctionsLibrary/LibraryFunctionKinds.h"

#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Core/Serialization/Typed/CTypeSerializer.h"
#include "Zolva/Core/Serialization/Typed/TRuntimeDeSerializer.h"
#include "Zolva/Math/Functions/IFunction.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Zolva::Math;
using namespace Zolva::Serialization;

namespace {

typedef ZolvaTest::BinaryLibraryFunctions Library;

// The name, id, registration and clone of every class: LibraryFunctionsTest.cpp.

TEST(SharedBinaryFunctions, ArgumentsKeepTheirOrder)
{
    EXPECT_EQ(2.0, FunctionsLibrary::GetAverageFunction().GetValue(1.0, 3.0));
    // Swapped arguments would show here: 5 - 2 is 3 rather than -3, and below 2 to the power 3 is
    // 8 rather than 9.
    EXPECT_EQ(3.0, FunctionsLibrary::GetDifferenceFunction().GetValue(5.0, 2.0));
    EXPECT_EQ(8.0, FunctionsLibrary::GetPowerFunction().GetValue(2.0, 3.0));
    EXPECT_EQ(2.5, FunctionsLibrary::GetDivisionFunction().GetValue(5.0, 2.0));
    EXPECT_EQ(1.0, FunctionsLibrary::GetLowerThanFunction().GetValue(1.0, 2.0));
    // The remainder takes the sign of the first argument: -7 = -2 * 3 - 1.
    EXPECT_EQ(-1.0, FunctionsLibrary::GetModuloFunction().GetValue(-7.0, 3.0));
    EXPECT_EQ(5.0, FunctionsLibrary::GetXFunction().GetValue(5.0, 9.0));
    EXPECT_EQ(9.0, FunctionsLibrary::GetYFunction().GetValue(5.0, 9.0));
}

TEST(SharedBinaryFunctions, WritesAndReadsNothing)
{
    for (const Library::Class& c : Library::kClasses)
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
    // The stored class is found but does not offer IFunction, so the read fails and the pointer
    // keeps its null.
    EXPECT_FALSE(stream.ReadObject("function", reader));
    EXPECT_EQ(nullptr, read);
}

} // namespace
