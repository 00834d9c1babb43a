/*
 * Checks how two lookups turn a keyword attribute into a number. Each test walks a table of cases,
 * builds an attribute set holding one value, or none, and compares the result with the expected
 * number. The match is case-sensitive and exact, and a missing, empty or unknown keyword gives the
 * fallback: 6 for curves, 2 for parameter types.
 */
#include "Zolva/SkinEngine/Model/SkinKeywordAttributes.h"

#include "Zolva/Core/Containers/CNamedAttributes.h"

#include <gtest/gtest.h>

namespace {

using Zolva::Containers::CNamedAttributes;

// Attributes holding `value` under `name`, or none for a null value.
CNamedAttributes Holding(const char* name, const char* value)
{
    CNamedAttributes attributes;
    // A null value leaves the set empty, so a case can tell an absent attribute from an empty one.
    if (value)
        attributes.SetValue(name, value);
    return attributes;
}

const char* Shown(const char* value)
{
    return value ? value : "absent";
}

TEST(SkinKeywordAttributes, ResponseCurvesByKeyword)
{
    struct Case
    {
        const char* value;
        int curve;
    } cases[] = {{nullptr, 6}, {"", 6},     {"Exp", 6},   {"exp", 7},    {"log", 5},    {"exp1", 10},
                 {"log1", 2},  {"exp2", 11}, {"log2", 1}, {"exp3", 12},  {"log3", 0},   {"square", 8},
                 {"square_root", 4}, {" exp", 6}, {"linear", 6}};
    for (const Case& c : cases)
    {
        const CNamedAttributes attributes = Holding("x_response_curve", c.value);
        EXPECT_EQ(c.curve, Zolva::AppEngine::GetResponseCurveAttribute(attributes, "x_response_curve"))
            << Shown(c.value);
        // The set holds nothing under this name, so even "exp" must give 6 here.
        EXPECT_EQ(6, Zolva::AppEngine::GetResponseCurveAttribute(attributes, "response_curve"));
    }
}

TEST(SkinKeywordAttributes, ParameterTypesByKeyword)
{
    struct Case
    {
        const char* value;
        int type;
    } cases[] = {{nullptr, 2}, {"boolean", 0}, {"Boolean", 2}, {"integer", 1}, {"enumeration", 1},
                 {"real", 2},  {"trigger", 2}, {"", 2}};
    for (const Case& c : cases)
    {
        const CNamedAttributes attributes = Holding("type", c.value);
        EXPECT_EQ(c.type, Zolva::AppEngine::GetParamTypeAttribute(attributes, "type")) << Shown(c.value);
    }
}

} // namespace
