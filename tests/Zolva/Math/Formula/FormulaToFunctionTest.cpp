/*
 * Builds constants, functions of one variable and functions of two from formula texts, and
 * compares their values with references written in C++. The plain builders reject unknown names,
 * while the parametrised ones turn them into parameters that are listed by name and set later.
 * Tables of cases feed the value tests, and one shared list of invalid texts goes through all six
 * builders. Builders return raw pointers that the caller owns, so results are wrapped in
 * unique_ptr, and null means the formula is invalid. Further tests cover nesting limits, cloning,
 * a comma locale and building from several threads.
 */
#include "Zolva/Math/Formula/FormulaToFunction.h"

#include "Zolva/Math/Formula/CFormulaParser.h"
#include "Zolva/Math/Functions/CBinaryFunctionsCombination.h"
#include "Zolva/Math/Functions/CConstant.h"
#include "Zolva/Math/Functions/CConstantFunction.h"
#include "Zolva/Math/Functions/CConstantsCombination.h"
#include "Zolva/Math/Functions/CFunctionsCombination.h"
#include "Zolva/Math/Functions/CFunctionsComposition.h"
#include "Zolva/Math/FunctionsLibrary/SharedBinaryFunctions.h"
#include "Zolva/Math/FunctionsLibrary/SharedFunctions.h"

#include "Support/CommaLocale.h"
#include "Zolva/Math/FunctionTestSupport.h"

#include <gtest/gtest.h>

#include <locale.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Zolva::Math;

namespace {

const double kPi = 3.141592653589793;
// Negative, zero, fractional and whole arguments, so that comparisons and "not" meet both
// outcomes. The smallest, -2.5, keeps x + 3 positive for the logarithm case below; a value of -3
// or less would not. They are multiples of 0.5, which lets some tests compare sums and products
// exactly.
const double kXs[] = {-2.5, -1.0, 0.0, 0.5, 1.0, 3.0};

// The formula's value, or NaN when the formula is invalid (the cases below never expect NaN).
double ConstantValue(const char* text)
{
    // The builder hands over a new object, which is deleted on return; just the number leaves this
    // function.
    std::unique_ptr<IConstant> constant(FormulaToConstant(text));
    return constant ? constant->GetValue() : std::numeric_limits<double>::quiet_NaN();
}

// Both NaN, or equal within a few units in the last place (library functions against the reference).
bool Near(double expected, double actual)
{
    // NaN is unequal to itself, so two NaNs have to be matched before any comparison of values.
    if (std::isnan(expected) || std::isnan(actual))
        return std::isnan(expected) && std::isnan(actual);
    // The difference of two equal infinities is NaN and would fail the tolerance test, so
    // infinities are compared directly, sign included.
    if (std::isinf(expected) || std::isinf(actual))
        return expected == actual;
    // The tolerance is relative above 1 and absolute below: for an expected 1000 it is 1e-9, for
    // an expected 0 it is 1e-12 rather than nothing.
    return std::fabs(expected - actual) <= 1e-12 * std::fmax(1.0, std::fabs(expected));
}

// Nested("abs(", "-1", ")", 2) gives "abs(abs(-1))"; a depth of 0 gives the core alone.
std::string Nested(const std::string& open, const std::string& core, const std::string& close, int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open;
    text += core;
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}

struct SConstantCase
{
    const char* m_Text;
    double m_Value;
};

// Precedence, associativity, operators, library calls and literals, through formulas without variables.
const SConstantCase kConstantCases[] = {
    {"2^3^2", 64.0},        // (2^3)^2
    {"-2^2", 4.0},          // (-2)^2
    {"2^-1", 0.5},
    {"pi*2", 6.283185307179586},
    {"pi", kPi},
    {"10 % 4", 2.0},
    {"-7 % 3", -1.0},
    {"7.9 % 3", 1.0},       // integer remainder of the truncated arguments
    {"true + true", 2.0},
    {"false", 0.0},
    {"1 + 2 * 3", 7.0},
    {"(1 + 2) * 3", 9.0},
    {"7 - 2 - 1", 4.0},
    {"8 / 4 / 2", 1.0},
    {"1 / 4", 0.25},
    {"-(1 + 2)", -3.0},
    {"-(-(2))", 2.0},
    {" 3 ", 3.0},
    {".5", 0.5},
    {"1.25", 1.25},
    {"007", 7.0},
    {"1 < 2", 1.0},
    {"2 < 1", 0.0},
    {"1 < 2 < 3", 1.0},
    {"3 > 2 > 1", 0.0},     // (3 > 2) > 1 is 1 > 1
    {"2 <= 2", 1.0},
    {"1 >= 2", 0.0},
    {"2 = 2", 1.0},
    {"2 == 3", 0.0},
    {"2 != 3", 1.0},
    {"2 <> 2", 0.0},
    {"1 and 0", 0.0},
    {"2 && 3", 1.0},
    {"0 or 0", 0.0},
    {"0 || 5", 1.0},
    {"!0", 1.0},
    {"not 3", 0.0},
    {"not 1 = 0", 1.0},     // (not 1) = 0
    {"1 + 2 > 2 and 1", 1.0},
    {"exp(0)", 1.0},
    {"log(1)", 0.0},
    {"cosh(0)", 1.0},
    {"sinh(0)", 0.0},
    {"tanh(0)", 0.0},
    {"sqrt(16)", 4.0},
    {"cos(0)", 1.0},
    {"sin(0)", 0.0},
    {"tan(0)", 0.0},
    {"floor(2.7)", 2.0},
    {"floor(-2.5)", -3.0},
    {"ceil(2.2)", 3.0},
    {"round(2.5)", 3.0},
    {"round(-2.5)", -3.0},
    {"abs(-3)", 3.0},
    {"min(3, 2)", 2.0},
    {"max(3, 2)", 3.0},
    {"max(min(1, 2), sqrt(9))", 3.0},
    {"sin(pi / 2)", 1.0},
    {"@3 + 1", 4.0},        // a character that starts no token is skipped
};

// The table fixes rules that differ from common notation: powers group from the left, so 2^3^2 is
// 8^2 = 64, and a minus sign binds tighter than a power, so -2^2 is 4. The remainder cuts its
// arguments to integers first, making 7.9 % 3 the same as 7 % 3, and takes the sign of the left
// side, as in -7 % 3 = -1.
TEST(FormulaToConstantTest, Evaluate_FollowsPrecedenceOperatorsAndLibrary)
{
    // An invalid formula yields NaN, which Near rejects against the finite expected values, so
    // this one check also covers a failed build.
    for (const SConstantCase& c : kConstantCases)
        EXPECT_TRUE(Near(c.m_Value, ConstantValue(c.m_Text))) << c.m_Text << " gave " << ConstantValue(c.m_Text);
    // Exact where the spelled-out value is exactly representable.
    EXPECT_EQ(6.283185307179586, ConstantValue("pi*2"));
    EXPECT_EQ(2.0, ConstantValue("10 % 4"));
}

TEST(FormulaToConstantTest, NumberBeyondDoubleRange_IsInfinite)
{
    // A 1 with 400 zeros is 1e400, beyond the largest double of about 1.8e308.
    const std::string huge = "1" + std::string(400, '0');
    EXPECT_EQ(std::numeric_limits<double>::infinity(), ConstantValue(huge.c_str()));
    // The text stands for 1e-401, which is smaller than the smallest positive double and so reads
    // as 0. The factor 1e300 would enlarge any remainder.
    EXPECT_EQ(0.0, ConstantValue(("0." + std::string(400, '0') + "1").c_str()) * 1e300);
}

TEST(FormulaToConstantTest, Build_FoldsNothing)
{
    // The sum must stay a combination of two separate constants that is worked out when GetValue
    // is called, not a ready-made 3.
    std::unique_ptr<IConstant> sum(FormulaToConstant("1 + 2"));
    const CConstantsCombination* combination = dynamic_cast<const CConstantsCombination*>(sum.get());
    ASSERT_NE(nullptr, combination);
    EXPECT_NE(nullptr, dynamic_cast<const CConstant*>(combination->GetFunc1()));
    EXPECT_NE(nullptr, dynamic_cast<const CConstant*>(combination->GetFunc2()));
    EXPECT_EQ(3.0, sum->GetValue());

    // A lone literal gets no combination around it.
    std::unique_ptr<IConstant> one(FormulaToConstant("1"));
    EXPECT_NE(nullptr, dynamic_cast<const CConstant*>(one.get()));
}

// Texts that give null in every builder, plain or parametrised.
const char* const kInvalidEverywhere[] = {
    "--1",            // prefix operators take a primary
    "!!x",
    "-!x",
    "not not x",
    "1e5",            // an integer followed by an identifier
    "",
    "   ",
    "\t\n\r ",
    "1 2",
    "x y",
    "(1",
    "1)",
    "a <= = b",
    "'abc'",          // string and date-time literals build nothing
    "1 + 'abc'",
    "#2010-01-01#",
    "sin(#1#)",
    "f()",            // calls with no argument, three or more
    "sin()",
    "if(x, 1, 0)",
    "if(1, 1, 0)",
    "min(1, 2, 3)",
    "max(1, 2, 3, 4)",
    "g(1, 2, 3, 4, 5)",
    "1 + f()",
    "sqrt(if(1, 2, 3))",
    "min(if(1, 2, 3), 1)",
    "5.",             // the lexical error leaves nothing
};

TEST(FormulaBuildersTest, InvalidTexts_GiveNullInEveryBuilder)
{
    for (const char* text : kInvalidEverywhere)
    {
        // Adds the text to the message of any failure below, since the six checks alone do not
        // tell which entry was at work.
        SCOPED_TRACE(text);
        EXPECT_EQ(nullptr, std::unique_ptr<IConstant>(FormulaToConstant(text)));
        EXPECT_EQ(nullptr, std::unique_ptr<IFunction>(FormulaToFunction(text, "x")));
        EXPECT_EQ(nullptr, std::unique_ptr<IBinaryFunction>(FormulaToBinaryFunction(text, "x", "y")));
        // The parametrised builders accept unknown names, so an entry belongs in the list only if
        // something else makes it invalid: "x y" lacks an operator and "f()" lacks an argument.
        EXPECT_EQ(nullptr, std::unique_ptr<TIParametrizedFunction<IConstant>>(FormulaToParametrizedConstant(text)));
        EXPECT_EQ(nullptr,
                  std::unique_ptr<TIParametrizedFunction<IFunction>>(FormulaToParametrizedFunction(text, "x")));
        EXPECT_EQ(nullptr, std::unique_ptr<TIParametrizedFunction<IBinaryFunction>>(
                               FormulaToParametrizedBinaryFunction(text, "x", "y")));
    }
}

// Null is tested apart from the list above, because the trace there needs a text to print.
TEST(FormulaBuildersTest, NullText_GivesNullInEveryBuilder)
{
    EXPECT_EQ(nullptr, FormulaToConstant(nullptr));
    EXPECT_EQ(nullptr, FormulaToFunction(nullptr, "x"));
    EXPECT_EQ(nullptr, FormulaToBinaryFunction(nullptr, "x", "y"));
    EXPECT_EQ(nullptr, FormulaToParametrizedConstant(nullptr));
    EXPECT_EQ(nullptr, FormulaToParametrizedFunction(nullptr, "x"));
    EXPECT_EQ(nullptr, FormulaToParametrizedBinaryFunction(nullptr, "x", "y"));
}

TEST(FormulaBuildersTest, Nesting_BuildsUpToTheLimitAndNullBeyond)
{
    // Both limits are read from the parser, so the test follows when they are changed.
    const int limit = CFormulaParser::MaxNesting;
    const int depth = CFormulaParser::MaxTreeDepth;
    // Parentheses: the tree stays one leaf deep, only the parenthesis depth counts.
    EXPECT_EQ(1.0, ConstantValue(Nested("(", "1", ")", limit).c_str()));
    EXPECT_TRUE(std::isnan(ConstantValue(Nested("(", "1", ")", limit + 1).c_str())));
    // Calls: each opens a parenthesis and is a tree level; the tree stays within its limit, so the parentheses
    // decide.
    EXPECT_EQ(1.0, ConstantValue(Nested("abs(", "-1", ")", limit).c_str()));
    // The absolute value of -1 is 1 at whatever depth, so the result tells a valid build from a
    // null one, which arrives here as NaN.
    EXPECT_TRUE(std::isnan(ConstantValue(Nested("abs(", "-1", ")", limit + 1).c_str())));
    std::unique_ptr<IFunction> deep(FormulaToFunction(Nested("sin(", "x", ")", limit).c_str(), "x"));
    ASSERT_NE(nullptr, deep);
    // The sine of 0 is exactly 0, so the value stays exact through all the levels.
    EXPECT_EQ(0.0, deep->GetValue(0.0));
    EXPECT_EQ(nullptr,
              std::unique_ptr<IFunction>(FormulaToFunction(Nested("sin(", "x", ")", limit + 1).c_str(), "x")));
    // A chain of operators: every operator is a tree level and the variable below them takes two more (PARAM and
    // its name), so depth - 2 operators fit.
    std::string chain = "x";
    // The loop adds depth - 2 operators, which makes depth - 1 copies of x. With a limit of 10
    // that would be 8 operators and 9 copies, worth 9 at x = 1.
    for (int i = 0; i < depth - 2; ++i)
        chain += "+x";
    std::unique_ptr<IFunction> sum(FormulaToFunction(chain.c_str(), "x"));
    ASSERT_NE(nullptr, sum);
    EXPECT_EQ(depth - 1, sum->GetValue(1.0));
    // One operator more gives depth - 1 operator levels plus the two of the variable, which is
    // depth + 1 and one too many.
    EXPECT_EQ(nullptr, std::unique_ptr<IFunction>(FormulaToFunction((chain + "+x").c_str(), "x")));
    // Library calls nested to the limit in a parametrised builder, whose innermost argument fails: null, without
    // trying every level again as a parameter (which would take 2^limit steps).
    EXPECT_EQ(nullptr, std::unique_ptr<TIParametrizedFunction<IFunction>>(
                           FormulaToParametrizedFunction(Nested("sin(", "'s'", ")", limit).c_str(), "x")));
    // The same with a library call of two arguments, where the failing literal sits in the first
    // one and the second is valid.
    EXPECT_EQ(nullptr, std::unique_ptr<TIParametrizedFunction<IFunction>>(FormulaToParametrizedFunction(
                           Nested("min(", "'s'", ", 1)", limit).c_str(), "x")));
}

TEST(FormulaToConstantTest, Identifiers_AreInvalidExceptPi)
{
    // Names are matched whole and by case, so "Pi" and "pi2" are not the constant. max(1) fails
    // because the library's max takes two arguments, and a plain builder has no parameter to fall
    // back on.
    for (const char* text : {"x", "Pi", "PI", "pi2", "max(1)", "foo(1)", "bar(1, 2)", "2 * x"})
        EXPECT_EQ(nullptr, std::unique_ptr<IConstant>(FormulaToConstant(text))) << text;
}

struct SFunctionCase
{
    const char* m_Text;
    const char* m_Variable;
    std::function<double(double)> m_Reference;
};

// The references use the formula language's own precedence, so -x^2 is matched by x * x. A name
// may contain a dot, as dsp.input1 shows, and a formula need not use its variable.
const SFunctionCase kFunctionCases[] = {
    {"sin(x)", "x", [](double x) { return std::sin(x); }},
    {"x", "x", [](double x) { return x; }},
    {"2", "x", [](double) { return 2.0; }},
    {"pi", "pi", [](double) { return kPi; }}, // pi is tested before the variable
    {"pi * t", "t", [](double t) { return kPi * t; }},
    {"-x", "x", [](double x) { return -x; }},
    {"x^2 + 1", "x", [](double x) { return x * x + 1.0; }},
    {"-x^2", "x", [](double x) { return x * x; }},
    {"abs(v) * 2 - 1", "v", [](double v) { return std::fabs(v) * 2.0 - 1.0; }},
    {"max(x, 0)", "x", [](double x) { return std::fmax(x, 0.0); }},
    {"not x", "x", [](double x) { return x == 0.0 ? 1.0 : 0.0; }},
    {"x > 0 and x < 2", "x", [](double x) { return x > 0.0 && x < 2.0 ? 1.0 : 0.0; }},
    {"exp(log(dsp.input1 + 3))", "dsp.input1", [](double x) { return std::exp(std::log(x + 3.0)); }},
    {"1 + 2", "x", [](double) { return 3.0; }},
};

TEST(FormulaToFunctionTest, Evaluate_MatchesReference)
{
    for (const SFunctionCase& c : kFunctionCases)
    {
        SCOPED_TRACE(c.m_Text);
        std::unique_ptr<IFunction> function(FormulaToFunction(c.m_Text, c.m_Variable));
        ASSERT_NE(nullptr, function);
        // A formula may be right at one point by chance, so it is compared over the whole set of
        // arguments.
        for (double x : kXs)
            EXPECT_TRUE(Near(c.m_Reference(x), function->GetValue(x))) << "x = " << x;
    }
}

TEST(FormulaToFunctionTest, NamesOtherThanPiAndTheVariable_AreInvalid)
{
    // The variable is compared by case, so "X" is unknown when it is called "x". A null variable
    // name is accepted and matches nothing, which makes even the plain "x" invalid.
    const struct
    {
        const char* m_Text;
        const char* m_Variable;
    } cases[] = {
        {"sin(x)", "t"}, {"X", "x"}, {"x", ""}, {"x", nullptr}, {"x + y", "x"}, {"foo(x)", "x"}, {"bar(x, 1)", "x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nullptr, std::unique_ptr<IFunction>(FormulaToFunction(c.m_Text, c.m_Variable))) << c.m_Text;
}

TEST(FormulaToFunctionTest, Build_UsesOwnClonesOfTheLibrary)
{
    std::unique_ptr<IFunction> identity(FormulaToFunction("x", "x"));
    ASSERT_NE(nullptr, identity);
    // The caller deletes what it gets, so the result must be a clone; handing out the shared
    // library object would end in deleting it. The equal type ids show that the clone is still of
    // the same kind.
    EXPECT_NE(static_cast<const IFunction*>(&FunctionsLibrary::GetIdentityFunction()), identity.get());
    EXPECT_STREQ(FunctionsLibrary::GetIdentityFunction().GetTypeId(), identity->GetTypeId());

    std::unique_ptr<IFunction> sum(FormulaToFunction("1 + 2", "x"));
    const CFunctionsCombination* combination = dynamic_cast<const CFunctionsCombination*>(sum.get());
    ASSERT_NE(nullptr, combination);
    EXPECT_NE(nullptr, dynamic_cast<const CConstantFunction*>(combination->GetFunc1()));
    // The operator inside a combination has to be a clone as well, for the same reason of
    // ownership.
    EXPECT_NE(static_cast<const IBinaryFunction*>(&FunctionsLibrary::GetSumFunction()),
              combination->GetCombineFunction());
    EXPECT_STREQ(FunctionsLibrary::GetSumFunction().GetTypeId(), combination->GetCombineFunction()->GetTypeId());

    std::unique_ptr<IFunction> call(FormulaToFunction("sin(x)", "x"));
    const CFunctionsComposition* composition = dynamic_cast<const CFunctionsComposition*>(call.get());
    ASSERT_NE(nullptr, composition);
    // The composition lists its functions from the inside out: entry 0 yields the argument, here
    // the identity for x, and entry 1 is the sine applied to it.
    ASSERT_EQ(2, composition->GetCount());
    EXPECT_STREQ(FunctionsLibrary::GetIdentityFunction().GetTypeId(), composition->GetFunction(0)->GetTypeId());
    EXPECT_STREQ(FunctionsLibrary::GetSinFunction().GetTypeId(), composition->GetFunction(1)->GetTypeId());
}

struct SBinaryCase
{
    const char* m_Text;
    const char* m_First;
    const char* m_Second;
    std::function<double(double, double)> m_Reference;
};

// The variable names are given in the order of the arguments. With "x - y" and the names y, x, the
// arguments (1, 3) mean y = 1 and x = 3, so the value is 2.
const SBinaryCase kBinaryCases[] = {
    {"x*y", "x", "y", [](double x, double y) { return x * y; }},
    {"a - b", "a", "b", [](double a, double b) { return a - b; }},
    {"x - y", "y", "x", [](double x, double y) { return y - x; }}, // names bind to the arguments' order
    {"x", "x", "x", [](double x, double) { return x; }},           // the first name wins
    {"pi", "x", "y", [](double, double) { return kPi; }},
    {"3", "x", "y", [](double, double) { return 3.0; }},
    {"-x + sqrt(abs(y))", "x", "y", [](double x, double y) { return -x + std::sqrt(std::fabs(y)); }},
    {"max(x, y) ^ 2", "x", "y", [](double x, double y) { return std::pow(std::fmax(x, y), 2.0); }},
    {"x < y", "x", "y", [](double x, double y) { return x < y ? 1.0 : 0.0; }},
};

TEST(FormulaToBinaryFunctionTest, Evaluate_MatchesReference)
{
    for (const SBinaryCase& c : kBinaryCases)
    {
        SCOPED_TRACE(c.m_Text);
        std::unique_ptr<IBinaryFunction> function(FormulaToBinaryFunction(c.m_Text, c.m_First, c.m_Second));
        ASSERT_NE(nullptr, function);
        // Running both loops over the same numbers includes equal pairs, which matter for x < y,
        // and both orders of unequal ones, which would expose swapped arguments.
        for (double x : kXs)
            for (double y : kXs)
                EXPECT_TRUE(Near(c.m_Reference(x, y), function->GetValue(x, y))) << x << ", " << y;
    }
    // Even with y unused, the sum is built as a combination of functions of two arguments.
    std::unique_ptr<IBinaryFunction> sum(FormulaToBinaryFunction("x + 1", "x", "y"));
    EXPECT_NE(nullptr, dynamic_cast<const CBinaryFunctionsCombination*>(sum.get()));
}

TEST(FormulaToBinaryFunctionTest, NamesOtherThanPiAndTheVariables_AreInvalid)
{
    EXPECT_EQ(nullptr, std::unique_ptr<IBinaryFunction>(FormulaToBinaryFunction("x*y", "a", "b")));
    EXPECT_EQ(nullptr, std::unique_ptr<IBinaryFunction>(FormulaToBinaryFunction("x*z", "x", "y")));
    EXPECT_EQ(nullptr, std::unique_ptr<IBinaryFunction>(FormulaToBinaryFunction("Y", "x", "y")));
    // A missing second name leaves just x known, so y is refused.
    EXPECT_EQ(nullptr, std::unique_ptr<IBinaryFunction>(FormulaToBinaryFunction("y", "x", nullptr)));
    EXPECT_EQ(nullptr, std::unique_ptr<IBinaryFunction>(FormulaToBinaryFunction("f(x, y)", "x", "y")));
}


// The names an iterator lists, sorted; the iterator is deleted.
std::vector<std::string> Names(Zolva::Containers::IConstValueIterator<const char*>* iterator)
{
    // Ownership is taken before the first call on the iterator, so it is deleted even if filling
    // the list throws.
    std::unique_ptr<Zolva::Containers::IConstValueIterator<const char*>> owned(iterator);
    std::vector<std::string> names;
    for (owned->MoveToFirst(); !owned->IsAtEnd(); owned->MoveToNext())
        names.push_back(owned->GetCurrent());
    // Sorting makes the comparison independent of the iterator's order. Duplicates are kept, so a
    // name listed twice would not match a list that has it once.
    std::sort(names.begin(), names.end());
    return names;
}

typedef std::vector<std::string> NameList;

// This helper and the two after it differ in the kind of parameter they list. Being templates,
// they serve the parametrised constants, functions and binary functions alike.
template <class I>
NameList ConstantNames(const TIParametrizedFunction<I>& function)
{
    return Names(function.CreateConstantParameterNamesIterator());
}

template <class I>
NameList FunctionNames(const TIParametrizedFunction<I>& function)
{
    return Names(function.CreateFunctionParameterNamesIterator());
}

template <class I>
NameList BinaryFunctionNames(const TIParametrizedFunction<I>& function)
{
    return Names(function.CreateBinaryFunctionParameterNamesIterator());
}

TEST(FormulaToParametrizedConstantTest, UnknownIdentifier_IsAConstantParameterStartingAtZero)
{
    std::unique_ptr<TIParametrizedFunction<IConstant>> constant(FormulaToParametrizedConstant("x * 2 + 1"));
    ASSERT_NE(nullptr, constant);
    ASSERT_NE(nullptr, constant->GetFunction());
    EXPECT_EQ(NameList{"x"}, ConstantNames(*constant));
    EXPECT_EQ(NameList{}, FunctionNames(*constant));
    EXPECT_EQ(NameList{}, BinaryFunctionNames(*constant));
    // The parameter starts at 0, giving 0 * 2 + 1 = 1; after it is set to 5 the value is 5 * 2 + 1
    // = 11. The function is not rebuilt in between.
    EXPECT_EQ(1.0, constant->GetFunction()->GetValue());
    EXPECT_TRUE(constant->SetConstantParameter("x", 5.0));
    EXPECT_EQ(11.0, constant->GetFunction()->GetValue());
    // Names are matched by case and null is refused. A refused call reports false and leaves the
    // value at 11, as checked below.
    EXPECT_FALSE(constant->SetConstantParameter("X", 1.0));
    EXPECT_FALSE(constant->SetConstantParameter(nullptr, 1.0));
    EXPECT_EQ(11.0, constant->GetFunction()->GetValue());
}

TEST(FormulaToParametrizedConstantTest, FormulaWithoutParameters_ListsNoName)
{
    std::unique_ptr<TIParametrizedFunction<IConstant>> constant(FormulaToParametrizedConstant("pi*2"));
    ASSERT_NE(nullptr, constant);
    EXPECT_EQ(6.283185307179586, constant->GetFunction()->GetValue());
    EXPECT_EQ(NameList{}, ConstantNames(*constant));
    EXPECT_EQ(NameList{}, FunctionNames(*constant));
    EXPECT_EQ(NameList{}, BinaryFunctionNames(*constant));
    // As pi is resolved as a constant and not as a parameter, it cannot be given another value.
    EXPECT_FALSE(constant->SetConstantParameter("pi", 3.0));
}

TEST(FormulaToParametrizedConstantTest, UnknownCall_IsAFunctionParameter)
{
    // max with one argument is not the library's max: a function parameter, the identity until set.
    std::unique_ptr<TIParametrizedFunction<IConstant>> constant(FormulaToParametrizedConstant("max(1) + level"));
    ASSERT_NE(nullptr, constant);
    EXPECT_EQ(NameList{"max"}, FunctionNames(*constant));
    EXPECT_EQ(NameList{"level"}, ConstantNames(*constant));
    // The identity passes 1 through and level is still 0, so the sum is 1; with the negation in
    // place of max it becomes -1.
    EXPECT_EQ(1.0, constant->GetFunction()->GetValue());
    EXPECT_TRUE(constant->SetFunctionParameter("max", FunctionsLibrary::GetNegateFunction()));
    EXPECT_EQ(-1.0, constant->GetFunction()->GetValue());
}

TEST(FormulaToParametrizedFunctionTest, NameUsedTwice_HasTwoConstantsSetTogether)
{
    std::unique_ptr<TIParametrizedFunction<IFunction>> function(FormulaToParametrizedFunction("a*x + a", "x"));
    ASSERT_NE(nullptr, function);
    EXPECT_EQ(NameList{"a"}, ConstantNames(*function));
    EXPECT_EQ(NameList{}, FunctionNames(*function));
    // Both uses of a start at 0, so the argument 4 has no effect: 0 * 4 + 0.
    EXPECT_EQ(0.0, function->GetFunction()->GetValue(4.0));
    // One call has to reach both places where a occurs. If it reached just the first, the value
    // would be 3 * x without the added 3.
    EXPECT_TRUE(function->SetConstantParameter("a", 3.0));
    for (double x : kXs)
        EXPECT_EQ(3.0 * x + 3.0, function->GetFunction()->GetValue(x));
    // The variable is no parameter; a value name is no function.
    EXPECT_FALSE(function->SetConstantParameter("x", 1.0));
    EXPECT_FALSE(function->SetFunctionParameter("a", FunctionsLibrary::GetSquareFunction()));
    // Neither refused call changed anything: 3 * 1 + 3 is still 6.
    EXPECT_EQ(6.0, function->GetFunction()->GetValue(1.0));
}

TEST(FormulaToParametrizedFunctionTest, UnknownCalls_BehaveAsIdentityAndAverageUntilSet)
{
    std::unique_ptr<TIParametrizedFunction<IFunction>> call(FormulaToParametrizedFunction("foo(x)", "x"));
    ASSERT_NE(nullptr, call);
    EXPECT_EQ(NameList{"foo"}, FunctionNames(*call));
    EXPECT_EQ(NameList{}, ConstantNames(*call));
    EXPECT_EQ(2.5, call->GetFunction()->GetValue(2.5));
    // The three kinds are kept apart, so foo, known as a function of one argument, is not found as
    // a constant or as a binary function.
    EXPECT_FALSE(call->SetConstantParameter("foo", 1.0));
    EXPECT_FALSE(call->SetBinaryFunctionParameter("foo", FunctionsLibrary::GetProductFunction()));
    EXPECT_TRUE(call->SetFunctionParameter("foo", FunctionsLibrary::GetSquareFunction()));
    EXPECT_EQ(6.25, call->GetFunction()->GetValue(2.5));

    std::unique_ptr<TIParametrizedFunction<IFunction>> binary(FormulaToParametrizedFunction("bar(x, 2)", "x"));
    ASSERT_NE(nullptr, binary);
    EXPECT_EQ(NameList{"bar"}, BinaryFunctionNames(*binary));
    EXPECT_EQ(NameList{}, FunctionNames(*binary));
    EXPECT_EQ(3.0, binary->GetFunction()->GetValue(4.0)); // (4 + 2) / 2
    EXPECT_FALSE(binary->SetFunctionParameter("bar", FunctionsLibrary::GetSquareFunction()));
    EXPECT_TRUE(binary->SetBinaryFunctionParameter("bar", FunctionsLibrary::GetProductFunction()));
    // The average is replaced by the product, so 4 and 2 now give 8 instead of 3.
    EXPECT_EQ(8.0, binary->GetFunction()->GetValue(4.0));
}

TEST(FormulaToParametrizedFunctionTest, NameUsedAsValueAndCall_IsRegisteredInBothKinds)
{
    std::unique_ptr<TIParametrizedFunction<IFunction>> function(FormulaToParametrizedFunction("f + f(x)", "x"));
    ASSERT_NE(nullptr, function);
    EXPECT_EQ(NameList{"f"}, ConstantNames(*function));
    EXPECT_EQ(NameList{"f"}, FunctionNames(*function));
    EXPECT_TRUE(function->SetConstantParameter("f", 10.0));
    EXPECT_TRUE(function->SetFunctionParameter("f", FunctionsLibrary::GetNegateFunction()));
    // The constant 10 and the negated argument -3 add up to 7, so each setter reached its own use
    // of f and not the other.
    EXPECT_EQ(7.0, function->GetFunction()->GetValue(3.0));
}

TEST(FormulaToParametrizedFunctionTest, LibraryNamesKeepTheirMeaning)
{
    // With variable t, x is a parameter inside the library's sin; X is not the variable x.
    std::unique_ptr<TIParametrizedFunction<IFunction>> sine(FormulaToParametrizedFunction("sin(x) + t", "t"));
    ASSERT_NE(nullptr, sine);
    EXPECT_EQ(NameList{"x"}, ConstantNames(*sine));
    EXPECT_EQ(NameList{}, FunctionNames(*sine));
    EXPECT_TRUE(sine->SetConstantParameter("x", kPi / 2));
    // The sine of half of pi rounds to exactly 1, so 1 + 2 can be compared without a tolerance.
    EXPECT_EQ(3.0, sine->GetFunction()->GetValue(2.0));

    std::unique_ptr<TIParametrizedFunction<IFunction>> upper(FormulaToParametrizedFunction("X + x + pi", "x"));
    ASSERT_NE(nullptr, upper);
    EXPECT_EQ(NameList{"X"}, ConstantNames(*upper));
    // X has not been set and counts as 0, which leaves x + pi at x = 1.
    EXPECT_TRUE(Near(1.0 + kPi, upper->GetFunction()->GetValue(1.0)));

    std::unique_ptr<TIParametrizedFunction<IFunction>> minimum(FormulaToParametrizedFunction("min(x, 1)", "x"));
    ASSERT_NE(nullptr, minimum);
    // With two arguments min is the library's function, so it must not be listed as a parameter
    // that could be replaced.
    EXPECT_EQ(NameList{}, BinaryFunctionNames(*minimum));
    EXPECT_EQ(1.0, minimum->GetFunction()->GetValue(5.0));
}

TEST(FormulaToParametrizedFunctionTest, SettingAFunctionTwice_ReplacesAndDeletesTheFirstClone)
{
    int deletes = 0;
    std::unique_ptr<TIParametrizedFunction<IFunction>> function(
        FormulaToParametrizedFunction("g(x) + g(1)", "x"));
    ASSERT_NE(nullptr, function);
    // Until g is set, both calls are the identity: 2 + 1 = 3.
    EXPECT_EQ(3.0, function->GetFunction()->GetValue(2.0));
    {
        // The caller's object is never kept: it may go before the function is evaluated.
        ZolvaTest::CCountedFunction first(10.0, &deletes);
        // The function keeps a clone of first, whose own deletion at the end of this block is the
        // first one counted. The sum further down shows that it adds 10 to its argument.
        EXPECT_TRUE(function->SetFunctionParameter("g", first));
    }
    EXPECT_EQ(1, deletes); // only the caller's object
    EXPECT_EQ(23.0, function->GetFunction()->GetValue(2.0)); // (2 + 10) + (1 + 10)
    ZolvaTest::CCountedFunction second(20.0, &deletes);
    EXPECT_TRUE(function->SetFunctionParameter("g", second));
    EXPECT_EQ(2, deletes); // the first clone, shared by both calls, deleted once
    // Both calls of g use the new clone: (2 + 20) + (1 + 20) = 43.
    EXPECT_EQ(43.0, function->GetFunction()->GetValue(2.0));
    // Deleted here rather than at the end of the test, while second is still alive. The count of 3
    // therefore comes from the clone and not from the caller's object.
    function.reset();
    EXPECT_EQ(3, deletes); // the second clone went with the function
}

TEST(FormulaToParametrizedFunctionTest, InvalidCalls_GiveNull)
{
    // Unknown calls become parameters with one or two arguments only, so h with three and k with
    // four are invalid. A string or date-time literal spoils the whole formula even when the other
    // operand is a valid parameter.
    const char* const texts[] = {"if(x, 1, 0)", "f()", "h(x, 1, 2)", "k(1, 2, 3, 4)", "'s' + a", "a + #1#"};
    for (const char* text : texts)
        EXPECT_EQ(nullptr, std::unique_ptr<TIParametrizedFunction<IFunction>>(FormulaToParametrizedFunction(text, "x")))
            << text;
}

TEST(FormulaToParametrizedBinaryFunctionTest, Parameters_OfAllThreeKinds)
{
    std::unique_ptr<TIParametrizedFunction<IBinaryFunction>> surface(
        FormulaToParametrizedBinaryFunction("k*x + h(x, y) + shape(y)", "x", "y"));
    ASSERT_NE(nullptr, surface);
    EXPECT_EQ(NameList{"k"}, ConstantNames(*surface));
    EXPECT_EQ(NameList{"shape"}, FunctionNames(*surface));
    EXPECT_EQ(NameList{"h"}, BinaryFunctionNames(*surface));
    // Checked before anything is set, which pins the three starting values together: 0 for k, the
    // average for h and the identity for shape, in all 0 + 3 + 4 = 7.
    EXPECT_EQ(7.0, surface->GetFunction()->GetValue(2.0, 4.0)); // 0 * 2 + (2 + 4) / 2 + 4
    EXPECT_TRUE(surface->SetConstantParameter("k", 2.0));
    EXPECT_TRUE(surface->SetBinaryFunctionParameter("h", FunctionsLibrary::GetDifferenceFunction()));
    EXPECT_TRUE(surface->SetFunctionParameter("shape", FunctionsLibrary::GetSquareFunction()));
    // For x = 3 and y = 1 the parts are 6, 2 and 1, together 9. Exact comparison works because
    // these arguments, as multiples of 0.5, lose nothing in the sums and products.
    for (double x : kXs)
        for (double y : kXs)
            EXPECT_EQ(2.0 * x + (x - y) + y * y, surface->GetFunction()->GetValue(x, y));
}

// A fixture of its own, so that the locale applies to the tests named after it and not to the rest
// of the file.
class FormulaBuildersUnderACommaLocale : public ZolvaTest::CommaLocaleTest
{
};

TEST_F(FormulaBuildersUnderACommaLocale, NumberLiterals_ReadWithAPoint)
{
    // A number read by the rules of a comma locale would stop at the point: 1.5 would become 1 and
    // the product 2 instead of 3.
    EXPECT_EQ(3.0, ConstantValue("1.5 * 2"));
    EXPECT_EQ(0.25, ConstantValue(".25"));
    std::unique_ptr<IFunction> function(FormulaToFunction("x * 0.5", "x"));
    ASSERT_NE(nullptr, function);
    EXPECT_EQ(1.25, function->GetValue(2.5));
    std::unique_ptr<IBinaryFunction> binary(FormulaToBinaryFunction("x + 0.5 * y", "x", "y"));
    ASSERT_NE(nullptr, binary);
    EXPECT_EQ(2.0, binary->GetValue(1.0, 2.0));
    std::unique_ptr<TIParametrizedFunction<IConstant>> parametrized(FormulaToParametrizedConstant("a + 2.75"));
    ASSERT_NE(nullptr, parametrized);
    // The parameter a is still 0, so the value is the literal alone.
    EXPECT_EQ(2.75, parametrized->GetFunction()->GetValue());
}

TEST(FormulaBuildersTest, SeveralThreadsAtOnce_BuildTheSameResults)
{
    const int threadCount = 8;
    const int rounds = 50;
    // Each thread writes to its own element and the main thread reads them after joining, so the
    // counters need no lock.
    std::vector<int> failures(threadCount, 0);
    std::vector<std::thread> threads;
    // The index is captured by value because the loop goes on changing it while the threads run.
    // Failures are counted here and checked with the test macros after the threads have ended.
    for (int t = 0; t < threadCount; ++t)
        threads.emplace_back([t, &failures]() {
            for (int round = 0; round < rounds; ++round)
            {
                // 2^3^2 is 64 and 10 % 4 is 2, together 66.
                std::unique_ptr<IConstant> constant(FormulaToConstant("2^3^2 + 10 % 4"));
                if (!constant || constant->GetValue() != 66.0)
                    ++failures[t];
                // At x = 2 the maximum is 2 and -x^2 is (-2)^2 = 4, so the value is 2 * pi - 4.
                std::unique_ptr<IFunction> function(FormulaToFunction("max(x, 0) * pi - -x^2", "x"));
                if (!function || !Near(2.0 * kPi - 4.0, function->GetValue(2.0)))
                    ++failures[t];
                std::unique_ptr<IBinaryFunction> binary(FormulaToBinaryFunction("sqrt(a*a + b*b)", "a", "b"));
                if (!binary || binary->GetValue(3.0, 4.0) != 5.0)
                    ++failures[t];
                // f is not set and passes x through, so at x = 1 the value is gain + offset, that
                // is t + round. Threads and rounds use different numbers, so parameters mixed up
                // between threads would show as a wrong sum.
                std::unique_ptr<TIParametrizedFunction<IFunction>> parametrized(
                    FormulaToParametrizedFunction("gain * f(x) + offset", "x"));
                if (!parametrized || !parametrized->SetConstantParameter("gain", t) ||
                    !parametrized->SetConstantParameter("offset", round) ||
                    parametrized->GetFunction()->GetValue(1.0) != t + round)
                    ++failures[t];
                // An invalid formula in every round makes the failure path run alongside the
                // successful builds of other threads.
                std::unique_ptr<IConstant> invalid(FormulaToConstant("'s' + 1"));
                if (invalid)
                    ++failures[t];
            }
        });
    // All threads must have ended before the counters are read, and a std::thread that is still
    // joinable when destroyed would terminate the program.
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < threadCount; ++t)
        EXPECT_EQ(0, failures[t]) << "thread " << t;
}

} // namespace
