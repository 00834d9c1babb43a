#pragma once

#include "Zolva/Math/Functions/TFunction.h"

namespace Zolva {
namespace Math {
namespace FunctionsLibrary {

// The process-wide shared instances of the library function classes of one variable. Each is created on the first
// call (thread-safe one-time initialisation) and never deleted, so it outlives every holder, static ones
// included. Holders store it with the owned flag off; nothing writes into it (the stream readers clone it before
// reading); whoever needs an object of its own calls Clone. The Identity instance is the default function of one
// variable of the whole system.
const TFunction<&Identity>& GetIdentityFunction();
const TFunction<&Negate>& GetNegateFunction();
const TFunction<&Square>& GetSquareFunction();
const TFunction<&SquareRoot>& GetSquareRootFunction();
const TFunction<&Exp>& GetExpFunction();
const TFunction<&Log>& GetLogFunction();
const TFunction<&NormExp>& GetNormExpFunction();
const TFunction<&NormLog>& GetNormLogFunction();
const TFunction<&NormExp1>& GetNormExp1Function();
const TFunction<&NormLog1>& GetNormLog1Function();
const TFunction<&NormExp2>& GetNormExp2Function();
const TFunction<&NormLog2>& GetNormLog2Function();
const TFunction<&NormExp3>& GetNormExp3Function();
const TFunction<&NormLog3>& GetNormLog3Function();
const TFunction<&TodB>& GetTodBFunction();
const TFunction<&FromdB>& GetFromdBFunction();
const TFunction<&Not>& GetNotFunction();
const TFunction<&Cos>& GetCosFunction();
const TFunction<&Sin>& GetSinFunction();
const TFunction<&Tan>& GetTanFunction();
const TFunction<&Cosh>& GetCoshFunction();
const TFunction<&Sinh>& GetSinhFunction();
const TFunction<&Tanh>& GetTanhFunction();
const TFunction<&Floor>& GetFloorFunction();
const TFunction<&Ceil>& GetCeilFunction();
const TFunction<&Round>& GetRoundFunction();
const TFunction<&Abs>& GetAbsFunction();

} // namespace FunctionsLibrary
} // namespace Math
} // namespace Zolva
