#pragma once

#include "Zolva/Math/Functions/IFunction.h"

namespace Zolva {
namespace DataModel {

// The response curves of viewer configurations, parameter links, multi-links, connections and MIDI controller
// mappings. A kind is an integer; each names a pair of process-wide functions of the functions library: the
// mapping function turns a normalised position into a normalised value, the inverse turns a normalised value
// back into a position. Both map 0 to 0 and 1 to 1; kinds k and 12 - k use the same two functions in swapped
// roles. Kinds outside 0..12 behave as linear.
enum EResponseCurve
{
    ResponseCurveLog3 = 0,
    ResponseCurveLog2 = 1,
    ResponseCurveLog1 = 2,
    ResponseCurveLog0 = 3,
    ResponseCurveSquareRoot = 4,
    ResponseCurveLog = 5,
    ResponseCurveLinear = 6,
    ResponseCurveExp = 7,
    ResponseCurveSquare = 8,
    ResponseCurveExp0 = 9,
    ResponseCurveExp1 = 10,
    ResponseCurveExp2 = 11,
    ResponseCurveExp3 = 12,
    ResponseCurvesCount = 13
};

// Writes the kind's mapping function and its inverse (Identity for both when the kind is unknown). The functions
// are the library's shared instances: never null, never deleted by their holders, valid for the whole process.
// Any thread; allocates only on the very first use of a library function.
void GetMappingFunctions(int kind, const Math::IFunction*& mapping, const Math::IFunction*& inverse);

// The name under which settings and menus show and store the kind ("Log3" ... "Linear" ... "Exp3"); null for an
// unknown kind.
const char* GetResponseCurveName(int kind);

// The kind of a stored name (exact comparison); -1 for null or an unknown name.
int GetResponseCurveFromName(const char* name);

// The kind of a keyword of the skin attribute "response_curve" ("log3", "log2", "log1", "square_root", "log",
// "exp", "square", "exp1", "exp2", "exp3"); a missing attribute (null) and any other keyword give linear (6).
int GetResponseCurveFromSkinKeyword(const char* keyword);

} // namespace DataModel
} // namespace Zolva
