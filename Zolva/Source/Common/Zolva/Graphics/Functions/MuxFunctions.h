#pragma once

#include "Zolva/Core/Containers/IConstIterator.h"
#include "Zolva/Core/Core/Values/TIConstValue.h"

namespace Zolva {
namespace Graphics {

// The mux functions of multiple parameter links: each combines the values that an iterator yields, in iteration
// order, into one double. Each restarts the iterator (MoveToFirst) and reads no element past its end, so an empty
// sequence is accepted by all eleven. Pure apart from moving the iterator; any thread; allocate nothing.
typedef Containers::IConstIterator<Core::TIConstValue<double>> MuxValueIterator;
typedef double (*MuxFunction)(MuxValueIterator& values);

// The largest value (the first value seeds it, so a NaN after it is skipped); 0 for no values.
double MuxMax(MuxValueIterator& values);
// -MuxMax.
double MuxNegMax(MuxValueIterator& values);
// The smallest value (seeded like MuxMax); 0 for no values.
double MuxMin(MuxValueIterator& values);
// -MuxMin.
double MuxNegMin(MuxValueIterator& values);
// The sum of the values, accumulated in double in iteration order, divided by their count; 0 for no values.
double MuxMean(MuxValueIterator& values);
// -MuxMean (negative zero for no values).
double MuxNegMean(MuxValueIterator& values);

// The order tests: 1 when every consecutive pair (b, e) satisfies the relation, else 0, stopping at the first pair
// that fails; 1 for no value or one value. A pair with a NaN fails <, <=, > and >=, and counts as equal for
// MuxEqual (neither value is less than or greater than the other).
double MuxIncreasing(MuxValueIterator& values);    // b < e
double MuxNonDecreasing(MuxValueIterator& values); // b <= e
double MuxDecreasing(MuxValueIterator& values);    // b > e
double MuxNonIncreasing(MuxValueIterator& values); // b >= e
double MuxEqual(MuxValueIterator& values);         // !(b < e) && !(b > e)

// One entry of the keyword table of the model attribute "mux_function".
struct SMuxFunctionKeyword
{
    const char* m_pKeyword;
    MuxFunction m_pFunction;
};

// The eleven keywords and their functions: "max", "min", "mean", "-max", "-min", "-mean", "<", "<=", ">", ">=",
// "=".
extern const SMuxFunctionKeyword g_MuxFunctionKeywords[];
extern const int g_MuxFunctionKeywordsCount;

// The function of a keyword of "mux_function" (exact comparison); a missing attribute (null) and any other text
// give MuxMean.
MuxFunction GetMuxFunctionFromKeyword(const char* keyword);

} // namespace Graphics
} // namespace Zolva
