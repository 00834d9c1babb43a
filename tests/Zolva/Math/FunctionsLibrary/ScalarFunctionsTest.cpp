/*
 * Checks the plain functions of the library against tabled values, without the objects that wrap
 * them. Each row pairs a function with its arguments, the expected result and a tolerance; the
 * table tests label the row with Describe and pass both values to ExpectMatches, which decides how
 * to compare them. A last test looks at the NormExp and NormLog curves as pairs, checking that
 * they invert each other and how strongly they bend. A new case usually needs just a new row.
 */
#include "Zolva/Math/FunctionsLibrary/ScalarFunctions.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <sstream>

namespace Library = Zolva::Math::FunctionsLibrary;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
const double kPi = 3.14159265358979323846;
const double kE = 2.718281828459045;

// Tolerances, relative to max(1, |expected|). kExact also compares the sign of a zero.
const double kExact = 0.0;
// For results with rounding in their last digits, such as Exp(1) or Cos(kPi), where kE and kPi are
// themselves rounded constants.
const double kClose = 1e-14;
const double kFourDigits = 1e-6; // values quoted to about six significant digits

// Labels a failing row. With 17 digits different doubles print differently: the default six would
// show both 2147483647.4 and 2147483647.6, two neighbouring Round cases, as 2.14748e+09.
std::string Describe(const char* name, double a)
{
    std::ostringstream text;
    text.precision(17);
    text << name << "(" << a << ")";
    return text.str();
}

std::string Describe(const char* name, double a, double b)
{
    std::ostringstream text;
    text.precision(17);
    text << name << "(" << a << ", " << b << ")";
    return text.str();
}

// The order of the branches matters. NaN comes first because it equals nothing, itself included.
// Infinity is compared exactly whatever the tolerance, because a relative allowance for it would
// be infinite too and a finite result could pass.
void ExpectMatches(double expected, double actual, double tolerance)
{
    if (std::isnan(expected))
    {
        EXPECT_TRUE(std::isnan(actual)) << actual;
    }
    else if (tolerance == kExact || std::isinf(expected))
    {
        EXPECT_EQ(expected, actual);
        // Equality alone would let 0.0 pass for -0.0, which the rows for Negate, Round and Floor
        // tell apart.
        EXPECT_EQ(std::signbit(expected), std::signbit(actual)) << "sign of " << actual;
    }
    else
    {
        // The allowance grows with the expected value but never drops below the tolerance: with
        // kClose, an expected 10 allows 1e-13, and an expected 0.5 allows 1e-14.
        EXPECT_NEAR(expected, actual, tolerance * std::fmax(1.0, std::fabs(expected)));
    }
}

struct UnaryCase
{
    const char* name;
    double (*function)(double);
    double x;
    double expected;
    double tolerance;
};

// Fills the first two fields of a row from one word, so the label cannot drift from the function
// called.
#define ZOLVA_UNARY(F) #F, &Library::F

// The less obvious rows: SquareRoot gives 0 for negative input, while Log gives NaN. NormExp fits
// 2^x - 1, so 0.5 gives 0.41421 and -1 gives -0.5. NormExp2 at 0.5 is (sqrt(101) - 1) / 100, about
// 0.0905. NormLog1 at -0.2 takes the logarithm of 1 - 2 = -1, hence NaN. Round sends halves away
// from zero, -2.5 to -3, and turns -0.3 and -0.0 into a positive zero, whereas Floor keeps the
// sign of -0.0.
const UnaryCase kUnaryCases[] = {
    {ZOLVA_UNARY(Identity), 0.0, 0.0, kExact},
    {ZOLVA_UNARY(Identity), -3.5, -3.5, kExact},
    {ZOLVA_UNARY(Identity), 1e300, 1e300, kExact},
    {ZOLVA_UNARY(Identity), kNaN, kNaN, kExact},
    {ZOLVA_UNARY(Negate), 0.0, -0.0, kExact},
    {ZOLVA_UNARY(Negate), 2.0, -2.0, kExact},
    {ZOLVA_UNARY(Negate), -2.0, 2.0, kExact},
    {ZOLVA_UNARY(Negate), kNaN, kNaN, kExact},
    {ZOLVA_UNARY(Not), 0.0, 1.0, kExact},
    {ZOLVA_UNARY(Not), -0.0, 1.0, kExact},
    {ZOLVA_UNARY(Not), -2.0, 0.0, kExact},
    {ZOLVA_UNARY(Not), 0.1, 0.0, kExact},
    {ZOLVA_UNARY(Square), 3.0, 9.0, kExact},
    {ZOLVA_UNARY(Square), -3.0, 9.0, kExact},
    {ZOLVA_UNARY(Square), 0.0, 0.0, kExact},
    {ZOLVA_UNARY(Square), kNaN, kNaN, kExact},
    {ZOLVA_UNARY(SquareRoot), 4.0, 2.0, kExact},
    {ZOLVA_UNARY(SquareRoot), 2.0, 1.4142135623730951, kExact},
    {ZOLVA_UNARY(SquareRoot), 0.0, 0.0, kExact},
    {ZOLVA_UNARY(SquareRoot), -4.0, 0.0, kExact},
    {ZOLVA_UNARY(SquareRoot), -kInf, 0.0, kExact},
    {ZOLVA_UNARY(SquareRoot), kNaN, kNaN, kExact},
    {ZOLVA_UNARY(Exp), 0.0, 1.0, kExact},
    {ZOLVA_UNARY(Exp), 1.0, kE, kClose},
    {ZOLVA_UNARY(Exp), -1.0, 1.0 / kE, kClose},
    {ZOLVA_UNARY(Exp), 710.0, kInf, kExact},
    {ZOLVA_UNARY(Log), 1.0, 0.0, kExact},
    {ZOLVA_UNARY(Log), kE, 1.0, kClose},
    {ZOLVA_UNARY(Log), 0.0, -kInf, kExact},
    {ZOLVA_UNARY(Log), -1.0, kNaN, kExact},
    {ZOLVA_UNARY(NormExp), 0.0, 0.0, kExact},
    {ZOLVA_UNARY(NormExp), 1.0, 1.0, kExact},
    {ZOLVA_UNARY(NormExp), 0.5, 0.41421356237309515, kClose},
    {ZOLVA_UNARY(NormExp), -1.0, -0.5, kClose},
    {ZOLVA_UNARY(NormLog), 0.0, 0.0, kExact},
    {ZOLVA_UNARY(NormLog), 1.0, 1.0, kExact},
    {ZOLVA_UNARY(NormLog), 3.0, 2.0, kClose},
    {ZOLVA_UNARY(NormLog), -1.0, -kInf, kExact},
    {ZOLVA_UNARY(NormLog), -2.0, kNaN, kExact},
    {ZOLVA_UNARY(NormExp1), 0.0, 0.0, kExact},
    {ZOLVA_UNARY(NormExp1), 1.0, 1.0, kClose},
    {ZOLVA_UNARY(NormExp1), 0.5, 0.231662, kFourDigits},
    {ZOLVA_UNARY(NormLog1), 0.0, 0.0, kExact},
    {ZOLVA_UNARY(NormLog1), 1.0, 1.0, kClose},
    {ZOLVA_UNARY(NormLog1), 0.5, 0.747222, kFourDigits},
    {ZOLVA_UNARY(NormLog1), -0.2, kNaN, kExact},
    {ZOLVA_UNARY(NormExp2), 0.0, 0.0, kExact},
    {ZOLVA_UNARY(NormExp2), 1.0, 1.0, kClose},
    {ZOLVA_UNARY(NormExp2), 0.5, (std::sqrt(101.0) - 1.0) / 100.0, kClose},
    {ZOLVA_UNARY(NormLog2), 0.0, 0.0, kExact},
    {ZOLVA_UNARY(NormLog2), 1.0, 1.0, kClose},
    {ZOLVA_UNARY(NormLog2), 0.5, std::log(51.0) / std::log(101.0), kClose},
    {ZOLVA_UNARY(NormExp3), 0.0, 0.0, kExact},
    {ZOLVA_UNARY(NormExp3), 1.0, 1.0, kClose},
    {ZOLVA_UNARY(NormExp3), 0.5, (std::sqrt(1001.0) - 1.0) / 1000.0, kClose},
    {ZOLVA_UNARY(NormLog3), 0.0, 0.0, kExact},
    {ZOLVA_UNARY(NormLog3), 1.0, 1.0, kExact},
    {ZOLVA_UNARY(NormLog3), 0.5, std::log(501.0) / std::log(1001.0), kClose},
    {ZOLVA_UNARY(TodB), 1.0, 0.0, kExact},
    {ZOLVA_UNARY(TodB), 10.0, 20.0, kExact},
    {ZOLVA_UNARY(TodB), 0.5, -6.0206, kFourDigits},
    {ZOLVA_UNARY(TodB), 0.0, -kInf, kExact},
    {ZOLVA_UNARY(TodB), -1.0, kNaN, kExact},
    {ZOLVA_UNARY(FromdB), 0.0, 1.0, kExact},
    {ZOLVA_UNARY(FromdB), 20.0, 10.0, kClose},
    {ZOLVA_UNARY(FromdB), -6.0, 0.501187, kFourDigits},
    {ZOLVA_UNARY(FromdB), kNaN, kNaN, kExact},
    {ZOLVA_UNARY(Cos), 0.0, 1.0, kExact},
    {ZOLVA_UNARY(Cos), kPi, -1.0, kClose},
    {ZOLVA_UNARY(Cos), -kPi / 3.0, 0.5, kClose},
    {ZOLVA_UNARY(Sin), 0.0, 0.0, kExact},
    {ZOLVA_UNARY(Sin), kPi / 2.0, 1.0, kClose},
    {ZOLVA_UNARY(Sin), -kPi / 6.0, -0.5, kClose},
    {ZOLVA_UNARY(Sin), kInf, kNaN, kExact},
    {ZOLVA_UNARY(Tan), 0.0, 0.0, kExact},
    {ZOLVA_UNARY(Tan), kPi / 4.0, 1.0, kClose},
    {ZOLVA_UNARY(Tan), -kPi / 4.0, -1.0, kClose},
    {ZOLVA_UNARY(Cosh), 0.0, 1.0, kExact},
    {ZOLVA_UNARY(Cosh), -1.0, 1.5430806348152437, kClose},
    {ZOLVA_UNARY(Sinh), 0.0, 0.0, kExact},
    {ZOLVA_UNARY(Sinh), -1.0, -1.1752011936438014, kClose},
    {ZOLVA_UNARY(Tanh), 0.0, 0.0, kExact},
    {ZOLVA_UNARY(Tanh), 1.0, 0.7615941559557649, kClose},
    {ZOLVA_UNARY(Tanh), -kInf, -1.0, kExact},
    {ZOLVA_UNARY(Floor), 2.5, 2.0, kExact},
    {ZOLVA_UNARY(Floor), -2.5, -3.0, kExact},
    {ZOLVA_UNARY(Floor), -0.0, -0.0, kExact},
    {ZOLVA_UNARY(Floor), kNaN, kNaN, kExact},
    {ZOLVA_UNARY(Ceil), 2.5, 3.0, kExact},
    {ZOLVA_UNARY(Ceil), -2.5, -2.0, kExact},
    {ZOLVA_UNARY(Ceil), 0.0, 0.0, kExact},
    {ZOLVA_UNARY(Round), 0.5, 1.0, kExact},
    {ZOLVA_UNARY(Round), -0.5, -1.0, kExact},
    {ZOLVA_UNARY(Round), 2.5, 3.0, kExact},
    {ZOLVA_UNARY(Round), -2.5, -3.0, kExact},
    {ZOLVA_UNARY(Round), 0.0, 0.0, kExact},
    {ZOLVA_UNARY(Round), -0.0, 0.0, kExact},
    {ZOLVA_UNARY(Round), -0.3, 0.0, kExact},
    {ZOLVA_UNARY(Round), 1.4999, 1.0, kExact},
    {ZOLVA_UNARY(Round), -1.4999, -1.0, kExact},
    {ZOLVA_UNARY(Round), 2147483647.4, 2147483647.0, kExact},
    {ZOLVA_UNARY(Round), -2147483648.4, -2147483648.0, kExact},
    // Beyond the 32-bit range: the same rounding, never a fault.
    {ZOLVA_UNARY(Round), 2147483647.6, 2147483648.0, kExact},
    {ZOLVA_UNARY(Round), -3000000000.7, -3000000001.0, kExact},
    {ZOLVA_UNARY(Round), 1e300, 1e300, kExact},
    {ZOLVA_UNARY(Round), kInf, kInf, kExact},
    {ZOLVA_UNARY(Round), kNaN, kNaN, kExact},
    {ZOLVA_UNARY(Abs), -3.0, 3.0, kExact},
    {ZOLVA_UNARY(Abs), 3.0, 3.0, kExact},
    {ZOLVA_UNARY(Abs), -0.0, 0.0, kExact},
    {ZOLVA_UNARY(Abs), -kInf, kInf, kExact},
    {ZOLVA_UNARY(Abs), kNaN, kNaN, kExact},
};

#undef ZOLVA_UNARY

TEST(FunctionsLibrary, FunctionsOfOneArgument_GiveTheirFormulaValues)
{
    for (const UnaryCase& c : kUnaryCases)
    {
        // The label appears in the message of a failure inside ExpectMatches, whose own location
        // is the same for all rows.
        SCOPED_TRACE(Describe(c.name, c.x));
        ExpectMatches(c.expected, c.function(c.x), c.tolerance);
    }
}

struct BinaryCase
{
    const char* name;
    double (*function)(double, double);
    double a;
    double b;
    double expected;
    double tolerance;
};

#define ZOLVA_BINARY(F) #F, &Library::F

// Comparisons and logic give 1 or 0, and a nonzero argument counts as true, so And(2, -3) is 1.
// Module is the length of a vector: sqrt(9 + 16) = 5. Modulo cuts both arguments to whole numbers
// first: 7.9 and 3.2 become 7 and 3, leaving 1. Its result has the sign of the first argument,
// whatever that of the second: -7 and 3 give -1, 7 and -3 give 1. A second argument of 0.5 is cut
// to 0 and gives NaN. INT_MIN with -1, which overflows in int arithmetic, gives -0.0.
const BinaryCase kBinaryCases[] = {
    {ZOLVA_BINARY(Average), 1.0, 3.0, 2.0, kExact},
    {ZOLVA_BINARY(Average), -1.0, 0.0, -0.5, kExact},
    {ZOLVA_BINARY(Average), kNaN, 1.0, kNaN, kExact},
    {ZOLVA_BINARY(Max), 1.0, 3.0, 3.0, kExact},
    {ZOLVA_BINARY(Max), 3.0, 1.0, 3.0, kExact},
    {ZOLVA_BINARY(Max), -2.0, -5.0, -2.0, kExact},
    {ZOLVA_BINARY(Min), 1.0, 3.0, 1.0, kExact},
    {ZOLVA_BINARY(Min), 3.0, 1.0, 1.0, kExact},
    {ZOLVA_BINARY(Min), -2.0, -5.0, -5.0, kExact},
    {ZOLVA_BINARY(Sum), 1.5, -4.0, -2.5, kExact},
    {ZOLVA_BINARY(Sum), kInf, -kInf, kNaN, kExact},
    {ZOLVA_BINARY(Difference), 5.0, 2.0, 3.0, kExact},
    {ZOLVA_BINARY(Difference), 2.0, 5.0, -3.0, kExact},
    {ZOLVA_BINARY(Product), -2.0, 3.0, -6.0, kExact},
    {ZOLVA_BINARY(Product), 0.0, kInf, kNaN, kExact},
    {ZOLVA_BINARY(Power), 2.0, 10.0, 1024.0, kExact},
    {ZOLVA_BINARY(Power), 0.0, 0.0, 1.0, kExact},
    {ZOLVA_BINARY(Power), 4.0, -0.5, 0.5, kExact},
    {ZOLVA_BINARY(Power), -8.0, 1.0 / 3.0, kNaN, kExact},
    {ZOLVA_BINARY(Division), 1.0, 4.0, 0.25, kExact},
    {ZOLVA_BINARY(Division), 1.0, 0.0, kInf, kExact},
    {ZOLVA_BINARY(Division), -1.0, 0.0, -kInf, kExact},
    {ZOLVA_BINARY(Division), 0.0, 0.0, kNaN, kExact},
    {ZOLVA_BINARY(Module), 3.0, 4.0, 5.0, kExact},
    {ZOLVA_BINARY(Module), -3.0, -4.0, 5.0, kExact},
    {ZOLVA_BINARY(Module), 0.0, 0.0, 0.0, kExact},
    {ZOLVA_BINARY(Distance), 2.0, 5.0, 3.0, kExact},
    {ZOLVA_BINARY(Distance), 5.0, 2.0, 3.0, kExact},
    {ZOLVA_BINARY(Distance), -2.0, 3.0, 5.0, kExact},
    {ZOLVA_BINARY(Equality), 1.0, 1.0, 1.0, kExact},
    {ZOLVA_BINARY(Equality), 1.0, 2.0, 0.0, kExact},
    {ZOLVA_BINARY(Equality), 0.0, -0.0, 1.0, kExact},
    {ZOLVA_BINARY(NotEqual), 1.0, 1.0, 0.0, kExact},
    {ZOLVA_BINARY(NotEqual), 1.0, 2.0, 1.0, kExact},
    {ZOLVA_BINARY(LowerThan), 1.0, 2.0, 1.0, kExact},
    {ZOLVA_BINARY(LowerThan), 2.0, 2.0, 0.0, kExact},
    {ZOLVA_BINARY(LowerThan), 3.0, 2.0, 0.0, kExact},
    {ZOLVA_BINARY(GreaterThan), 3.0, 2.0, 1.0, kExact},
    {ZOLVA_BINARY(GreaterThan), 2.0, 2.0, 0.0, kExact},
    {ZOLVA_BINARY(LowerThanEqual), 2.0, 2.0, 1.0, kExact},
    {ZOLVA_BINARY(LowerThanEqual), 3.0, 2.0, 0.0, kExact},
    {ZOLVA_BINARY(GreaterThanEqual), 2.0, 2.0, 1.0, kExact},
    {ZOLVA_BINARY(GreaterThanEqual), 2.0, 3.0, 0.0, kExact},
    {ZOLVA_BINARY(And), 0.0, 5.0, 0.0, kExact},
    {ZOLVA_BINARY(And), 2.0, -3.0, 1.0, kExact},
    {ZOLVA_BINARY(And), 2.0, 0.0, 0.0, kExact},
    {ZOLVA_BINARY(Or), 0.0, 0.0, 0.0, kExact},
    {ZOLVA_BINARY(Or), 0.0, 0.1, 1.0, kExact},
    {ZOLVA_BINARY(Or), -1.0, 0.0, 1.0, kExact},
    {ZOLVA_BINARY(Modulo), 7.9, 3.2, 1.0, kExact},
    {ZOLVA_BINARY(Modulo), -7.0, 3.0, -1.0, kExact},
    {ZOLVA_BINARY(Modulo), 7.0, -3.0, 1.0, kExact},
    {ZOLVA_BINARY(Modulo), -7.0, -3.0, -1.0, kExact},
    {ZOLVA_BINARY(Modulo), 6.0, 3.0, 0.0, kExact},
    {ZOLVA_BINARY(Modulo), -7.9, 3.9, -1.0, kExact},
    // Where the integer form has no answer: fmod of the truncated arguments, never a fault.
    {ZOLVA_BINARY(Modulo), 7.0, 0.0, kNaN, kExact},
    {ZOLVA_BINARY(Modulo), 7.0, 0.5, kNaN, kExact},
    {ZOLVA_BINARY(Modulo), static_cast<double>(INT_MIN), -1.0, -0.0, kExact},
    {ZOLVA_BINARY(Modulo), 5e9, 3.0, 2.0, kExact},
    {ZOLVA_BINARY(Modulo), 7.0, 1e10, 7.0, kExact},
    {ZOLVA_BINARY(Modulo), kNaN, 3.0, kNaN, kExact},
    {ZOLVA_BINARY(Modulo), 7.0, kInf, 7.0, kExact},
    {ZOLVA_BINARY(X), 4.0, 5.0, 4.0, kExact},
    {ZOLVA_BINARY(X), kNaN, 5.0, kNaN, kExact},
    {ZOLVA_BINARY(Y), 4.0, 5.0, 5.0, kExact},
    {ZOLVA_BINARY(Y), 4.0, -0.0, -0.0, kExact},
};

#undef ZOLVA_BINARY

TEST(FunctionsLibrary, FunctionsOfTwoArguments_GiveTheirFormulaValues)
{
    for (const BinaryCase& c : kBinaryCases)
    {
        SCOPED_TRACE(Describe(c.name, c.a, c.b));
        ExpectMatches(c.expected, c.function(c.a, c.b), c.tolerance);
    }
}

// Runs the four curve pairs from the gentlest bend to the strongest. The order of the pairs is
// part of the test, since each is compared with the one before it.
TEST(FunctionsLibrary, NormalisingCurves_MapUnitRangeOntoItselfAndInvertEachOther)
{
    struct Pair
    {
        const char* name;
        double (*exp)(double);
        double (*log)(double);
    };
    const Pair pairs[] = {
        {"0", &Library::NormExp, &Library::NormLog},
        {"1", &Library::NormExp1, &Library::NormLog1},
        {"2", &Library::NormExp2, &Library::NormLog2},
        {"3", &Library::NormExp3, &Library::NormLog3},
    };
    // Starts above the first curve's value at 0.5. The values then fall from pair to pair: about
    // 0.414, 0.232, 0.090 and 0.031.
    double previousBend = 1.0;
    for (const Pair& pair : pairs)
    {
        SCOPED_TRACE(pair.name);
        // Zero must come out exactly, with no rounding allowed.
        EXPECT_EQ(0.0, pair.exp(0.0));
        EXPECT_EQ(0.0, pair.log(0.0));
        // Slightly more than the gap between 1 and the next larger double, about 2.22e-16, so a
        // result one step above 1 passes and one two steps above fails.
        EXPECT_NEAR(1.0, pair.exp(1.0), 2.3e-16);
        EXPECT_NEAR(1.0, pair.log(1.0), 2.3e-16);
        for (int i = 0; i <= 20; ++i)
        {
            // Counting in integers gives 21 points and reaches exactly 1.0 at the last one, which
            // adding 0.05 repeatedly might miss.
            const double x = i / 20.0;
            // Both orders are tried, because the rounding error of the inner function is stretched
            // differently by each outer one. The limit is absolute and leaves room for the
            // rounding of two calls.
            EXPECT_NEAR(x, pair.log(pair.exp(x)), 1e-13) << x;
            EXPECT_NEAR(x, pair.exp(pair.log(x)), 1e-13) << x;
        }
        // The larger N, the lower NormExpN stays in the middle of the range.
        EXPECT_LT(pair.exp(0.5), previousBend);
        // Kept for the next pair, so it has to follow the comparison.
        previousBend = pair.exp(0.5);
    }
}

} // namespace
