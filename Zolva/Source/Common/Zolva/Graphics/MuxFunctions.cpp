/*
 * Reduces a sequence of values to one double: an extreme, a mean, the negation of either, or 1.0
 * or 0.0 for an ordering test. Each function rewinds the iterator itself and leaves it moved, so
 * callers must not rely on its position afterwards. A keyword table maps text to these functions,
 * with the mean as fallback.
 */
#include "Zolva/Graphics/MuxFunctions.h"

#include <cstring>

namespace Zolva {
namespace Graphics {

namespace {

// The first value is the seed; Better (candidate, kept) says whether a later value replaces it.
template <bool (*Better)(double, double)>
double Extreme(MuxValueIterator& values)
{
    values.MoveToFirst();
    if (values.IsAtEnd())
        return 0.0;
    double result = values.GetCurrent().GetValue();
    for (values.MoveToNext(); !values.IsAtEnd(); values.MoveToNext())
    {
        const double value = values.GetCurrent().GetValue();
        // Both comparisons in use are strict, so a NaN candidate never replaces the result, but a
        // NaN seed is never replaced either.
        if (Better(value, result))
            result = value;
    }
    return result;
}

bool Greater(double candidate, double kept)
{
    return candidate > kept;
}

bool Less(double candidate, double kept)
{
    return candidate < kept;
}

// Tests neighbouring pairs only and stops at the first failure; empty and single-value input gives
// 1.0. For 1, 2, 2 IsLess fails on the last pair (0.0), while IsLessOrEqual holds throughout
// (1.0).
template <bool (*Relation)(double, double)>
double Ordered(MuxValueIterator& values)
{
    values.MoveToFirst();
    if (values.IsAtEnd())
        return 1.0;
    double previous = values.GetCurrent().GetValue();
    for (values.MoveToNext(); !values.IsAtEnd(); values.MoveToNext())
    {
        const double next = values.GetCurrent().GetValue();
        if (!Relation(previous, next))
            return 0.0;
        previous = next;
    }
    return 1.0;
}

bool IsLess(double b, double e)
{
    return b < e;
}

bool IsLessOrEqual(double b, double e)
{
    return b <= e;
}

bool IsGreater(double b, double e)
{
    return b > e;
}

bool IsGreaterOrEqual(double b, double e)
{
    return b >= e;
}

bool IsEqual(double b, double e)
{
    // NaN is neither less nor greater, so it counts as equal to everything here, unlike with ==.
    return !(b < e) && !(b > e);
}

} // namespace

double MuxMax(MuxValueIterator& values)
{
    return Extreme<&Greater>(values);
}

double MuxNegMax(MuxValueIterator& values)
{
    // The sign is flipped after the selection: 1 and 3 give -3, not -1.
    return -MuxMax(values);
}

double MuxMin(MuxValueIterator& values)
{
    return Extreme<&Less>(values);
}

double MuxNegMin(MuxValueIterator& values)
{
    return -MuxMin(values);
}

double MuxMean(MuxValueIterator& values)
{
    double sum = 0.0;
    int count = 0;
    for (values.MoveToFirst(); !values.IsAtEnd(); values.MoveToNext())
    {
        sum += values.GetCurrent().GetValue();
        ++count;
    }
    // Empty input gives 0.0 instead of dividing zero by zero.
    return count == 0 ? 0.0 : sum / count;
}

double MuxNegMean(MuxValueIterator& values)
{
    return -MuxMean(values);
}

double MuxIncreasing(MuxValueIterator& values)
{
    return Ordered<&IsLess>(values);
}

double MuxNonDecreasing(MuxValueIterator& values)
{
    return Ordered<&IsLessOrEqual>(values);
}

double MuxDecreasing(MuxValueIterator& values)
{
    return Ordered<&IsGreater>(values);
}

double MuxNonIncreasing(MuxValueIterator& values)
{
    return Ordered<&IsGreaterOrEqual>(values);
}

double MuxEqual(MuxValueIterator& values)
{
    return Ordered<&IsEqual>(values);
}

const SMuxFunctionKeyword g_MuxFunctionKeywords[] = {
    {"max", &MuxMax},           {"min", &MuxMin},
    {"mean", &MuxMean},         {"-max", &MuxNegMax},
    {"-min", &MuxNegMin},       {"-mean", &MuxNegMean},
    {"<", &MuxIncreasing},      {"<=", &MuxNonDecreasing},
    {">", &MuxDecreasing},      {">=", &MuxNonIncreasing},
    {"=", &MuxEqual},
};

const int g_MuxFunctionKeywordsCount = static_cast<int>(sizeof(g_MuxFunctionKeywords) / sizeof(g_MuxFunctionKeywords[0]));

MuxFunction GetMuxFunctionFromKeyword(const char* keyword)
{
    if (keyword)
        for (int i = 0; i < g_MuxFunctionKeywordsCount; ++i)
            if (std::strcmp(keyword, g_MuxFunctionKeywords[i].m_pKeyword) == 0)
                return g_MuxFunctionKeywords[i].m_pFunction;
    // A null or unknown keyword ends here, so the result is never null; matching is exact and
    // case-sensitive.
    return &MuxMean;
}

} // namespace Graphics
} // namespace Zolva
