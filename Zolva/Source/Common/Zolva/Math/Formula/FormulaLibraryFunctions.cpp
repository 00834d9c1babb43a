#include "Zolva/Math/Formula/FormulaLibraryFunctions.h"

#include "Zolva/Math/Formula/EFormulaToken.h"
#include "Zolva/Math/FunctionsLibrary/SharedBinaryFunctions.h"
#include "Zolva/Math/FunctionsLibrary/SharedFunctions.h"

#include <cstring>

namespace Zolva {
namespace Math {

const IFunction* FindFormulaFunction(const char* name)
{
    if (!name)
        return nullptr;
    using namespace FunctionsLibrary;
    struct SEntry
    {
        const char* m_Name;
        const IFunction* m_pFunction;
    };
    // Made on the first call (thread-safe one-time initialisation), like the shared instances it points to.
    static const SEntry s_Functions[] = {
        {"exp", &GetExpFunction()},   {"log", &GetLogFunction()},     {"cosh", &GetCoshFunction()},
        {"sinh", &GetSinhFunction()}, {"tanh", &GetTanhFunction()},   {"sqrt", &GetSquareRootFunction()},
        {"cos", &GetCosFunction()},   {"sin", &GetSinFunction()},     {"tan", &GetTanFunction()},
        {"floor", &GetFloorFunction()}, {"ceil", &GetCeilFunction()}, {"round", &GetRoundFunction()},
        {"abs", &GetAbsFunction()},
    };
    for (const SEntry& entry : s_Functions)
        if (std::strcmp(entry.m_Name, name) == 0)
            return entry.m_pFunction;
    return nullptr;
}

const IBinaryFunction* FindFormulaBinaryFunction(const char* name)
{
    if (!name)
        return nullptr;
    if (std::strcmp(name, "min") == 0)
        return &FunctionsLibrary::GetMinFunction();
    if (std::strcmp(name, "max") == 0)
        return &FunctionsLibrary::GetMaxFunction();
    return nullptr;
}

const IBinaryFunction* FindFormulaOperator(int tokenType)
{
    using namespace FunctionsLibrary;
    switch (tokenType)
    {
    case FormulaTokenOr: return &GetOrFunction();
    case FormulaTokenAnd: return &GetAndFunction();
    case FormulaTokenEquals: return &GetEqualityFunction();
    case FormulaTokenNotEquals: return &GetNotEqualFunction();
    case FormulaTokenLowerThan: return &GetLowerThanFunction();
    case FormulaTokenLowerThanEqual: return &GetLowerThanEqualFunction();
    case FormulaTokenGreaterThan: return &GetGreaterThanFunction();
    case FormulaTokenGreaterThanEqual: return &GetGreaterThanEqualFunction();
    case FormulaTokenPlus: return &GetSumFunction();
    case FormulaTokenMinus: return &GetDifferenceFunction();
    case FormulaTokenMult: return &GetProductFunction();
    case FormulaTokenDiv: return &GetDivisionFunction();
    case FormulaTokenMod: return &GetModuloFunction();
    case FormulaTokenPow: return &GetPowerFunction();
    default: return nullptr;
    }
}

} // namespace Math
} // namespace Zolva
