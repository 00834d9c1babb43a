#pragma once

#include <cmath>

// The scalar functions from which every formula and every mapping of the framework is built: plain functions of
// one and of two double arguments, without state, pure and reentrant (any thread, no allocation, no lock). Each
// is one expression; the constants and the order of operations are part of the results (saved curves are
// evaluated again from them), so they are not to be rearranged. No function reports an error: arguments outside a
// formula's domain give the IEEE result of the formula (Log(0) is minus infinity, Log(-1) is NaN, Division by 0
// an infinity or NaN). Truth values are the doubles 1 and 0; any nonzero argument counts as true.
//
// Their addresses are the template arguments of the function object classes (TFunction, TBinaryFunction), whose
// registered name texts spell them as "&FunctionsLibrary::Name".

namespace Zolva {
namespace Math {
namespace FunctionsLibrary {

namespace Detail {

// True when truncating `value` toward zero gives a 32-bit signed integer (false for NaN and infinities).
inline bool TruncatesToInt32(double value)
{
    return value > -2147483649.0 && value < 2147483648.0;
}

} // namespace Detail

// Functions of one argument.

inline double Identity(double x)
{
    return x;
}

// A sign flip: Negate(0) is -0.
inline double Negate(double x)
{
    return -x;
}

inline double Not(double x)
{
    return x == 0.0 ? 1.0 : 0.0;
}

inline double Square(double x)
{
    return x * x;
}

// Negative arguments give 0, never NaN; a NaN argument stays NaN.
inline double SquareRoot(double x)
{
    return x < 0.0 ? 0.0 : std::sqrt(x);
}

inline double Exp(double x)
{
    return std::exp(x);
}

// The natural logarithm.
inline double Log(double x)
{
    return std::log(x);
}

// The normalising curves map 0..1 onto 0..1 (0 to 0, 1 to 1), NormLogN being the inverse of NormExpN; the larger N,
// the more the curve bends. NormExpN(x) = (exp(x * ln(10^N + 1)) - 1) / 10^N, NormLogN(x) = log(10^N * x + 1) /
// ln(10^N + 1), with the logarithms and reciprocals stored as constants; N = 0 is NormExp and NormLog.

// 2^x - 1.
inline double NormExp(double x)
{
    return std::exp(x * 0.6931471805599453) - 1.0;
}

// log2(x + 1).
inline double NormLog(double x)
{
    return std::log(x + 1.0) * 1.4426950408889634;
}

inline double NormExp1(double x)
{
    return (std::exp(x * 2.3978952727983707) - 1.0) * 0.1;
}

inline double NormLog1(double x)
{
    return std::log(x * 10.0 + 1.0) * 0.4170323914242463;
}

inline double NormExp2(double x)
{
    return (std::exp(x * 4.61512051684126) - 1.0) * 0.01;
}

inline double NormLog2(double x)
{
    return std::log(x * 100.0 + 1.0) * 0.21667906533553166;
}

inline double NormExp3(double x)
{
    return (std::exp(x * 6.90875477931522) - 1.0) * 0.001;
}

inline double NormLog3(double x)
{
    return std::log(x * 1000.0 + 1.0) * 0.1447438839476537;
}

// A gain to decibels: 20 * log10(x); 0 gives minus infinity.
inline double TodB(double x)
{
    return 20.0 * std::log10(x);
}

// Decibels to a gain: 10^(x * 0.05); 0 gives exactly 1.
inline double FromdB(double x)
{
    return std::pow(10.0, x * 0.05);
}

// Radians.
inline double Cos(double x)
{
    return std::cos(x);
}

inline double Sin(double x)
{
    return std::sin(x);
}

inline double Tan(double x)
{
    return std::tan(x);
}

inline double Cosh(double x)
{
    return std::cosh(x);
}

inline double Sinh(double x)
{
    return std::sinh(x);
}

inline double Tanh(double x)
{
    return std::tanh(x);
}

inline double Floor(double x)
{
    return std::floor(x);
}

inline double Ceil(double x)
{
    return std::ceil(x);
}

// Halves round away from zero: x + 0.5 when x > 0, else x - 0.5, truncated toward zero to a 32-bit integer (so 0
// and -0 give +0). Beyond the 32-bit range the shifted value is truncated as a double instead; NaN stays NaN.
inline double Round(double x)
{
    const double shifted = x > 0.0 ? x + 0.5 : x - 0.5;
    if (Detail::TruncatesToInt32(shifted))
        return static_cast<double>(static_cast<int>(shifted));
    return std::trunc(shifted);
}

// x with its sign bit cleared.
inline double Abs(double x)
{
    return std::fabs(x);
}

// Functions of two arguments (a is x and b is y when used as a function of two variables).

inline double Average(double a, double b)
{
    return (a + b) * 0.5;
}

inline double Max(double a, double b)
{
    return a < b ? b : a;
}

inline double Min(double a, double b)
{
    return b < a ? b : a;
}

inline double Sum(double a, double b)
{
    return a + b;
}

inline double Difference(double a, double b)
{
    return a - b;
}

inline double Product(double a, double b)
{
    return a * b;
}

inline double Power(double a, double b)
{
    return std::pow(a, b);
}

// No test: b = 0 gives an IEEE infinity or NaN.
inline double Division(double a, double b)
{
    return a / b;
}

// The length of the vector (a, b), computed as sqrt(a * a + b * b).
inline double Module(double a, double b)
{
    return std::sqrt(a * a + b * b);
}

inline double Distance(double a, double b)
{
    return std::fabs(a - b);
}

inline double Equality(double a, double b)
{
    return a == b ? 1.0 : 0.0;
}

inline double NotEqual(double a, double b)
{
    return a != b ? 1.0 : 0.0;
}

inline double LowerThan(double a, double b)
{
    return a < b ? 1.0 : 0.0;
}

inline double GreaterThan(double a, double b)
{
    return a > b ? 1.0 : 0.0;
}

inline double LowerThanEqual(double a, double b)
{
    return a <= b ? 1.0 : 0.0;
}

inline double GreaterThanEqual(double a, double b)
{
    return a >= b ? 1.0 : 0.0;
}

inline double And(double a, double b)
{
    if (a == 0.0)
        return 0.0;
    return b != 0.0 ? 1.0 : 0.0;
}

inline double Or(double a, double b)
{
    if (a != 0.0)
        return 1.0;
    return b != 0.0 ? 1.0 : 0.0;
}

// a and b truncated toward zero to 32-bit integers, then the integer remainder of a / b, whose sign is the sign
// of a: Modulo(-7, 3) is -1, Modulo(7, -3) is 1. Never faults: where the integer form has no answer (a divisor
// that truncates to 0, an argument outside the 32-bit range, the smallest integer divided by -1) the result is
// fmod of the truncated arguments, so a zero divisor or a NaN argument gives NaN like Division does.
inline double Modulo(double a, double b)
{
    if (Detail::TruncatesToInt32(a) && Detail::TruncatesToInt32(b))
    {
        const int dividend = static_cast<int>(a);
        const int divisor = static_cast<int>(b);
        if (divisor != 0 && !(divisor == -1 && dividend == -2147483647 - 1))
            return static_cast<double>(dividend % divisor);
    }
    return std::fmod(std::trunc(a), std::trunc(b));
}

// The first argument.
inline double X(double a, double)
{
    return a;
}

// The second argument.
inline double Y(double, double b)
{
    return b;
}

} // namespace FunctionsLibrary
} // namespace Math
} // namespace Zolva
