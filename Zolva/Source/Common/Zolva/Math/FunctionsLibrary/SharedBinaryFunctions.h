#pragma once

#include "Zolva/Math/Functions/TBinaryFunction.h"

namespace Zolva {
namespace Math {
namespace FunctionsLibrary {

// The process-wide shared instances of the library function classes of two variables. Each is created on the
// first call (thread-safe one-time initialisation) and never deleted, so it outlives every holder, static ones
// included. Holders store it with the owned flag off; nothing writes into it (the stream readers clone it or make
// a new object before reading); whoever needs an object of its own calls Clone. The Average instance is the
// default function of two variables of the whole system, and the default joining function of every combination.
const TBinaryFunction<&Average>& GetAverageFunction();
const TBinaryFunction<&Max>& GetMaxFunction();
const TBinaryFunction<&Min>& GetMinFunction();
const TBinaryFunction<&Sum>& GetSumFunction();
const TBinaryFunction<&Difference>& GetDifferenceFunction();
const TBinaryFunction<&Product>& GetProductFunction();
const TBinaryFunction<&Power>& GetPowerFunction();
const TBinaryFunction<&Division>& GetDivisionFunction();
const TBinaryFunction<&Module>& GetModuleFunction();
const TBinaryFunction<&Distance>& GetDistanceFunction();
const TBinaryFunction<&Equality>& GetEqualityFunction();
const TBinaryFunction<&NotEqual>& GetNotEqualFunction();
const TBinaryFunction<&LowerThan>& GetLowerThanFunction();
const TBinaryFunction<&LowerThanEqual>& GetLowerThanEqualFunction();
const TBinaryFunction<&GreaterThan>& GetGreaterThanFunction();
const TBinaryFunction<&GreaterThanEqual>& GetGreaterThanEqualFunction();
const TBinaryFunction<&And>& GetAndFunction();
const TBinaryFunction<&Or>& GetOrFunction();
const TBinaryFunction<&Modulo>& GetModuloFunction();
const TBinaryFunction<&X>& GetXFunction();
const TBinaryFunction<&Y>& GetYFunction();

} // namespace FunctionsLibrary
} // namespace Math
} // namespace Zolva
