/*
 * Checks that the response curve kinds 0 to 12 resolve to the right pair of library functions,
 * display name and skin keyword. CurveTable holds the expected row for a kind, and the
 * table-driven tests walk it and compare it with what the lookup functions return. SMappingPair
 * turns the two output arguments of GetMappingFunctions into one object, so that a test can hold a
 * kind's pair next to its mirror. Functions are compared by address, so the library getters must
 * return the same object on every call.
 */
#include "Zolva/DataModel/ResponseCurves.h"

#include "Zolva/Math/FunctionsLibrary/SharedFunctions.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Zolva::DataModel;
using namespace Zolva::Math::FunctionsLibrary;
using Zolva::Math::IFunction;

namespace {

struct SCurveCase
{
    int kind;
    const IFunction* mapping;
    const IFunction* inverse;
    const char* name;
    // Null where the skin has no keyword for the kind.
    const char* keyword;
};

// The rows are symmetric around kind 6: kind 0 maps with NormLog3 and inverts with NormExp3, kind
// 12 the other way round. Kinds 3, 6 and 9 share the identity pair and differ just in their names.
std::vector<SCurveCase> CurveTable()
{
    return {
        {0, &GetNormLog3Function(), &GetNormExp3Function(), "Log3", "log3"},
        {1, &GetNormLog2Function(), &GetNormExp2Function(), "Log2", "log2"},
        {2, &GetNormLog1Function(), &GetNormExp1Function(), "Log1", "log1"},
        {3, &GetIdentityFunction(), &GetIdentityFunction(), "Log0", nullptr},
        {4, &GetSquareRootFunction(), &GetSquareFunction(), "Square Root", "square_root"},
        {5, &GetNormLogFunction(), &GetNormExpFunction(), "Log", "log"},
        {6, &GetIdentityFunction(), &GetIdentityFunction(), "Linear", nullptr},
        {7, &GetNormExpFunction(), &GetNormLogFunction(), "Exp", "exp"},
        {8, &GetSquareFunction(), &GetSquareRootFunction(), "Square", "square"},
        {9, &GetIdentityFunction(), &GetIdentityFunction(), "Exp0", nullptr},
        {10, &GetNormExp1Function(), &GetNormLog1Function(), "Exp1", "exp1"},
        {11, &GetNormExp2Function(), &GetNormLog2Function(), "Exp2", "exp2"},
        {12, &GetNormExp3Function(), &GetNormLog3Function(), "Exp3", "exp3"},
    };
}

// The mapping and inverse functions GetMappingFunctions gives for a kind.
struct SMappingPair
{
    // The member initialisers run before this body, so a pointer that the call left alone would be
    // null, not garbage.
    explicit SMappingPair(int kind) { GetMappingFunctions(kind, mapping, inverse); }
    const IFunction* mapping = nullptr;
    const IFunction* inverse = nullptr;
};

} // namespace

TEST(ResponseCurves, GetMappingFunctions_GivesTheLibraryPairOfEachKind)
{
    for (const SCurveCase& c : CurveTable())
    {
        SCOPED_TRACE(c.kind);
        const SMappingPair pair(c.kind);
        EXPECT_EQ(c.mapping, pair.mapping);
        EXPECT_EQ(c.inverse, pair.inverse);
    }
}

TEST(ResponseCurves, EveryPair_MapsTheEndsAndInvertsOnTheUnitRange)
{
    for (const SCurveCase& c : CurveTable())
    {
        SCOPED_TRACE(c.kind);
        const SMappingPair pair(c.kind);
        const IFunction* mapping = pair.mapping;
        const IFunction* inverse = pair.inverse;
        EXPECT_NEAR(0.0, mapping->GetValue(0.0), 1e-12);
        EXPECT_NEAR(1.0, mapping->GetValue(1.0), 1e-12);
        EXPECT_NEAR(0.0, inverse->GetValue(0.0), 1e-12);
        EXPECT_NEAR(1.0, inverse->GetValue(1.0), 1e-12);
        // The step 0.125 is exact in binary, so x lands on 1.0 itself and the loop takes nine
        // samples with both ends included.
        for (double x = 0.0; x <= 1.0; x += 0.125)
            EXPECT_NEAR(x, mapping->GetValue(inverse->GetValue(x)), 1e-9) << x;

        // Kind 12 - k uses the same functions in swapped roles.
        const SMappingPair mirrored(12 - c.kind);
        // For kind 4 the mirror is 12 - 4 = 8, which swaps square root and square. Kind 6 is its
        // own mirror, which works because both its functions are the identity.
        EXPECT_EQ(mapping, mirrored.inverse);
        EXPECT_EQ(inverse, mirrored.mapping);
    }
}

TEST(ResponseCurves, UnknownKinds_AreIdentity)
{
    // -1 and 13 lie just outside the valid range. The last value is the smallest int, written as a
    // subtraction because 2147483648 does not fit an int.
    for (int kind : {-1, 13, 100, -2147483647 - 1})
    {
        const SMappingPair pair(kind);
        EXPECT_EQ(&GetIdentityFunction(), pair.mapping) << kind;
        EXPECT_EQ(&GetIdentityFunction(), pair.inverse) << kind;
        EXPECT_EQ(nullptr, GetResponseCurveName(kind)) << kind;
    }
}

TEST(ResponseCurves, NamesAndSkinKeywords_RoundTripToTheKind)
{
    for (const SCurveCase& c : CurveTable())
    {
        SCOPED_TRACE(c.kind);
        EXPECT_STREQ(c.name, GetResponseCurveName(c.kind));
        EXPECT_EQ(c.kind, GetResponseCurveFromName(c.name));
        if (c.keyword)
        {
            EXPECT_EQ(c.kind, GetResponseCurveFromSkinKeyword(c.keyword));
        }
    }
    EXPECT_EQ(-1, GetResponseCurveFromName(nullptr));
    // Matching is exact, case included: "log3" is the skin keyword of kind 0, not its name.
    EXPECT_EQ(-1, GetResponseCurveFromName("log3"));
    EXPECT_EQ(-1, GetResponseCurveFromName("Square root"));
}

TEST(ResponseCurves, MissingOrUnknownSkinKeyword_IsLinear)
{
    for (const char* keyword : {static_cast<const char*>(nullptr), "", "linear", "Log3", "log0", "exp0", "sqrt"})
        EXPECT_EQ(ResponseCurveLinear, GetResponseCurveFromSkinKeyword(keyword)) << (keyword ? keyword : "null");
}
