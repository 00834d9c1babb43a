/*
 * Maps a response curve kind to its pair of math functions, its display name and its skin keyword.
 * One table, indexed by kind, serves the name lookup and both reverse searches, while the
 * functions are chosen in a separate switch, so a new kind touches both. Unknown input has
 * different results: identity functions, a null name, -1 for a name, and the linear kind for a
 * keyword.
 */
#include "Zolva/DataModel/ResponseCurves.h"

#include "Zolva/Math/FunctionsLibrary/SharedFunctions.h"

#include <cstring>

namespace Zolva {
namespace DataModel {

namespace {

struct SResponseCurveInfo
{
    const char* m_pName;
    // Null when the skin has no keyword for the kind.
    const char* m_pSkinKeyword;
};

// The rows must follow the numeric order of the kinds, because the row index is the kind. Every
// row needs a name: a missing last row would still compile, but its null name would reach strcmp
// in GetResponseCurveFromName.
const SResponseCurveInfo s_ResponseCurves[ResponseCurvesCount] = {
    {"Log3", "log3"},
    {"Log2", "log2"},
    {"Log1", "log1"},
    {"Log0", nullptr},
    {"Square Root", "square_root"},
    {"Log", "log"},
    {"Linear", nullptr},
    {"Exp", "exp"},
    {"Square", "square"},
    {"Exp0", nullptr},
    {"Exp1", "exp1"},
    {"Exp2", "exp2"},
    {"Exp3", "exp3"},
};

} // namespace

// Each inverse undoes its mapping, so opposite kinds use the same two functions swapped: Log3 maps
// with NormLog3 and inverts with NormExp3, Exp3 the reverse. Both pointers are set on every path
// and are never null.
void GetMappingFunctions(int kind, const Math::IFunction*& mapping, const Math::IFunction*& inverse)
{
    using namespace Math::FunctionsLibrary;
    switch (kind)
    {
    case ResponseCurveLog3:
        mapping = &GetNormLog3Function();
        inverse = &GetNormExp3Function();
        break;
    case ResponseCurveLog2:
        mapping = &GetNormLog2Function();
        inverse = &GetNormExp2Function();
        break;
    case ResponseCurveLog1:
        mapping = &GetNormLog1Function();
        inverse = &GetNormExp1Function();
        break;
    case ResponseCurveSquareRoot:
        mapping = &GetSquareRootFunction();
        inverse = &GetSquareFunction();
        break;
    case ResponseCurveLog:
        mapping = &GetNormLogFunction();
        inverse = &GetNormExpFunction();
        break;
    case ResponseCurveExp:
        mapping = &GetNormExpFunction();
        inverse = &GetNormLogFunction();
        break;
    case ResponseCurveSquare:
        mapping = &GetSquareFunction();
        inverse = &GetSquareRootFunction();
        break;
    case ResponseCurveExp1:
        mapping = &GetNormExp1Function();
        inverse = &GetNormLog1Function();
        break;
    case ResponseCurveExp2:
        mapping = &GetNormExp2Function();
        inverse = &GetNormLog2Function();
        break;
    case ResponseCurveExp3:
        mapping = &GetNormExp3Function();
        inverse = &GetNormLog3Function();
        break;
    default:
        // Log0, Linear, Exp0 and every unknown kind.
        mapping = &GetIdentityFunction();
        inverse = &GetIdentityFunction();
        break;
    }
}

const char* GetResponseCurveName(int kind)
{
    // The range check keeps a bad kind from indexing outside the table.
    if (kind < 0 || kind >= ResponseCurvesCount)
        return nullptr;
    return s_ResponseCurves[kind].m_pName;
}

int GetResponseCurveFromName(const char* name)
{
    // -1 is no valid kind, so callers can tell an unknown name from the linear curve, unlike with
    // the keyword search below.
    if (!name)
        return -1;
    for (int kind = 0; kind < ResponseCurvesCount; ++kind)
        if (std::strcmp(name, s_ResponseCurves[kind].m_pName) == 0)
            return kind;
    return -1;
}

int GetResponseCurveFromSkinKeyword(const char* keyword)
{
    if (!keyword)
        return ResponseCurveLinear;
    for (int kind = 0; kind < ResponseCurvesCount; ++kind)
    {
        // Log0, Linear and Exp0 have no keyword and must be skipped, since strcmp needs two real
        // strings. "linear" therefore matches no row and gets its kind from the final return, and
        // "log0" ends up as linear too.
        const char* candidate = s_ResponseCurves[kind].m_pSkinKeyword;
        if (candidate && std::strcmp(keyword, candidate) == 0)
            return kind;
    }
    return ResponseCurveLinear;
}

} // namespace DataModel
} // namespace Zolva
