/*
 * Turns each scalar formula of one double into an object that can be shared in memory and
 * recreated from saved data. The getters at the top each return the single shared object of one
 * formula's class. Below them, each class gets its name text and id, then registers itself under
 * IFunction during static initialisation, before a reader asks the registry for it. Objects
 * recreated by the reader come from the factories and belong to whoever reads them, while those
 * from the getters stay shared and must not be deleted by a holder.
 */
#include "Zolva/Math/FunctionsLibrary/SharedFunctions.h"

#include "Zolva/Core/Runtime/TStaticFactory.h"
#include "Zolva/Math/FunctionsLibrary/SharedInstance.h"

namespace Zolva {
namespace Math {
namespace FunctionsLibrary {

// Returns its argument bit for bit as a value, so it can stand wherever a function is required but
// no change is wanted.
const TFunction<&Identity>& GetIdentityFunction()
{
    return SharedInstance<TFunction<&Identity>>();
}

// Applying it twice restores the argument, the sign of zero included.
const TFunction<&Negate>& GetNegateFunction()
{
    return SharedInstance<TFunction<&Negate>>();
}

// The sign is lost: -3 and 3 both give 9. Between 0 and 1 the result is no larger than the
// argument, 0.5 giving 0.25.
const TFunction<&Square>& GetSquareFunction()
{
    return SharedInstance<TFunction<&Square>>();
}

// Undoes Square for arguments from 0 up only: -3 squared is 9, whose root is 3. The clamp of
// negative arguments means a slightly negative rounding error gives 0 and does not spread NaN
// through a formula.
const TFunction<&SquareRoot>& GetSquareRootFunction()
{
    return SharedInstance<TFunction<&SquareRoot>>();
}

// Grows past the range of a double at about 709.8, beyond which the result is infinity; strongly
// negative arguments fall to 0.
const TFunction<&Exp>& GetExpFunction()
{
    return SharedInstance<TFunction<&Exp>>();
}

// Inverse of Exp, up to rounding, for finite results: Exp(2) is about 7.389 and its logarithm is 2
// again.
const TFunction<&Log>& GetLogFunction()
{
    return SharedInstance<TFunction<&Log>>();
}

const TFunction<&NormExp>& GetNormExpFunction()
{
    return SharedInstance<TFunction<&NormExp>>();
}

// Inverse of NormExp: 0.5 gives log2(1.5), about 0.585, and 0.414 leads back to about 0.5. The
// argument must stay above -1 for a finite result.
const TFunction<&NormLog>& GetNormLogFunction()
{
    return SharedInstance<TFunction<&NormLog>>();
}

// At 0.5 the exponential is the root of 11, about 3.317, so the result is (3.317 - 1) * 0.1, about
// 0.232.
const TFunction<&NormExp1>& GetNormExp1Function()
{
    return SharedInstance<TFunction<&NormExp1>>();
}

// Takes 0.232 back to about 0.5. The logarithm needs x * 10 + 1 above 0, so the domain begins just
// above -0.1.
const TFunction<&NormLog1>& GetNormLog1Function()
{
    return SharedInstance<TFunction<&NormLog1>>();
}

// With N = 2 the midpoint falls to (10.05 - 1) * 0.01, about 0.09.
const TFunction<&NormExp2>& GetNormExp2Function()
{
    return SharedInstance<TFunction<&NormExp2>>();
}

// Rises fast near 0: 0.5 gives log(51) * 0.2167, about 0.852. Finite results need an argument
// above -0.01.
const TFunction<&NormLog2>& GetNormLog2Function()
{
    return SharedInstance<TFunction<&NormLog2>>();
}

// The strongest bend: 0.5 gives (31.64 - 1) * 0.001, about 0.031, so most of the rise lies close
// to 1.
const TFunction<&NormExp3>& GetNormExp3Function()
{
    return SharedInstance<TFunction<&NormExp3>>();
}

// Mirrors NormExp3: 0.5 gives log(501) * 0.1447, about 0.9. Its domain begins just above -0.001.
const TFunction<&NormLog3>& GetNormLog3Function()
{
    return SharedInstance<TFunction<&NormLog3>>();
}

// A gain of 10 gives 20, a gain of 0.5 about -6.02. A negative gain gives NaN, so a signal with a
// sign needs Abs first.
const TFunction<&TodB>& GetTodBFunction()
{
    return SharedInstance<TFunction<&TodB>>();
}

// Inverse of TodB for positive gains: -20 gives 10^-1 = 0.1. The result is never negative, and
// minus infinity leads back to a gain of 0.
const TFunction<&FromdB>& GetFromdBFunction()
{
    return SharedInstance<TFunction<&FromdB>>();
}

// Twice in a row it reduces any value to a truth value: 0.3 gives 0, then 1. NaN counts as true
// and gives 0.
const TFunction<&Not>& GetNotFunction()
{
    return SharedInstance<TFunction<&Not>>();
}

// An argument running over 0..1 covers only part of the period: Cos(1) is about 0.54, and a full
// turn needs an argument of about 6.283.
const TFunction<&Cos>& GetCosFunction()
{
    return SharedInstance<TFunction<&Cos>>();
}

// An infinite argument gives NaN, as it does for Cos and Tan.
const TFunction<&Sin>& GetSinFunction()
{
    return SharedInstance<TFunction<&Sin>>();
}

// No double equals pi / 2 exactly, so near the pole the result is very large, not infinite, and
// its sign flips from one side to the other.
const TFunction<&Tan>& GetTanFunction()
{
    return SharedInstance<TFunction<&Tan>>();
}

// Symmetric about 0 with its minimum 1 at 0; it overflows to infinity for arguments a little above
// 710 in size.
const TFunction<&Cosh>& GetCoshFunction()
{
    return SharedInstance<TFunction<&Cosh>>();
}

// Odd, so the sign of the argument is kept, and it overflows at about the same size of argument as
// Cosh.
const TFunction<&Sinh>& GetSinhFunction()
{
    return SharedInstance<TFunction<&Sinh>>();
}

// Stays within -1..1 for any number, which makes it a smooth limiter: 1 gives about 0.762 and 20
// gives 1 after rounding.
const TFunction<&Tanh>& GetTanhFunction()
{
    return SharedInstance<TFunction<&Tanh>>();
}

// Rounds toward minus infinity, not toward zero: -0.5 gives -1.
const TFunction<&Floor>& GetFloorFunction()
{
    return SharedInstance<TFunction<&Floor>>();
}

// Rounds toward plus infinity: 0.2 gives 1, and -0.5 gives -0, which still compares equal to 0.
const TFunction<&Ceil>& GetCeilFunction()
{
    return SharedInstance<TFunction<&Ceil>>();
}

const TFunction<&Round>& GetRoundFunction()
{
    return SharedInstance<TFunction<&Round>>();
}

// Turns -0 into 0 as well, since it clears the sign bit and does not compare with 0.
const TFunction<&Abs>& GetAbsFunction()
{
    return SharedInstance<TFunction<&Abs>>();
}

} // namespace FunctionsLibrary
} // namespace Math
} // namespace Zolva

namespace Zolva {
namespace Runtime {

namespace Library = Zolva::Math::FunctionsLibrary;
using Zolva::Math::IFunction;
using Zolva::Math::TFunction;

// The class name texts and class ids of the library classes of one variable: part of saved formats.
template <> const char* TTypeInfo<TFunction<&Library::Identity>>::s_pName = "TFunction<&FunctionsLibrary::Identity>";
// The pointers are constant-initialised from literals, so registrations and static objects
// elsewhere can read them whatever the order of initialisation between source files.
template <> const char* TTypeInfo<TFunction<&Library::Identity>>::s_pId = "{83A9F6B1-2360-44f2-9EA2-C0A75A47A554}";
template <> const char* TTypeInfo<TFunction<&Library::Negate>>::s_pName = "TFunction<&FunctionsLibrary::Negate>";
template <> const char* TTypeInfo<TFunction<&Library::Negate>>::s_pId = "{69196412-EAD8-45aa-B0F6-BD128B2E5E8E}";
template <> const char* TTypeInfo<TFunction<&Library::Square>>::s_pName = "TFunction<&FunctionsLibrary::Square>";
template <> const char* TTypeInfo<TFunction<&Library::Square>>::s_pId = "{F31A0DDB-1670-420a-AA0B-4AED41271DBC}";
template <> const char* TTypeInfo<TFunction<&Library::SquareRoot>>::s_pName =
    "TFunction<&FunctionsLibrary::SquareRoot>";
template <> const char* TTypeInfo<TFunction<&Library::SquareRoot>>::s_pId = "{9BA5267D-D300-4315-8C25-BDF46423F139}";
template <> const char* TTypeInfo<TFunction<&Library::Exp>>::s_pName = "TFunction<&FunctionsLibrary::Exp>";
template <> const char* TTypeInfo<TFunction<&Library::Exp>>::s_pId = "{40211AEA-B310-4254-BE94-B7E5B99CE707}";
template <> const char* TTypeInfo<TFunction<&Library::Log>>::s_pName = "TFunction<&FunctionsLibrary::Log>";
template <> const char* TTypeInfo<TFunction<&Library::Log>>::s_pId = "{7367BBAB-A156-48b9-A512-4F1912C56839}";
template <> const char* TTypeInfo<TFunction<&Library::NormExp>>::s_pName = "TFunction<&FunctionsLibrary::NormExp>";
template <> const char* TTypeInfo<TFunction<&Library::NormExp>>::s_pId = "{FB1F81BF-F8E7-40ba-8EBE-403988A2E994}";
template <> const char* TTypeInfo<TFunction<&Library::NormLog>>::s_pName = "TFunction<&FunctionsLibrary::NormLog>";
template <> const char* TTypeInfo<TFunction<&Library::NormLog>>::s_pId = "{94E073D9-BACD-49be-B08C-A70980F5E84E}";
// The digit belongs to the name text: NormExp, without one, is a class of its own with its own id,
// so neither text may be shortened or given a suffix.
template <> const char* TTypeInfo<TFunction<&Library::NormExp1>>::s_pName = "TFunction<&FunctionsLibrary::NormExp1>";
template <> const char* TTypeInfo<TFunction<&Library::NormExp1>>::s_pId = "{8D0E0F88-5C79-4f48-AD24-1C6BE1A8904B}";
template <> const char* TTypeInfo<TFunction<&Library::NormLog1>>::s_pName = "TFunction<&FunctionsLibrary::NormLog1>";
template <> const char* TTypeInfo<TFunction<&Library::NormLog1>>::s_pId = "{10DF14BD-357A-4458-905B-369AD2FD8B21}";
template <> const char* TTypeInfo<TFunction<&Library::NormExp2>>::s_pName = "TFunction<&FunctionsLibrary::NormExp2>";
template <> const char* TTypeInfo<TFunction<&Library::NormExp2>>::s_pId = "{47C095AC-4502-4b60-97D3-B3D3F3A7A87A}";
template <> const char* TTypeInfo<TFunction<&Library::NormLog2>>::s_pName = "TFunction<&FunctionsLibrary::NormLog2>";
template <> const char* TTypeInfo<TFunction<&Library::NormLog2>>::s_pId = "{716AB1B3-FEA8-4dec-B3EA-99B1CCDF852D}";
template <> const char* TTypeInfo<TFunction<&Library::NormExp3>>::s_pName = "TFunction<&FunctionsLibrary::NormExp3>";
template <> const char* TTypeInfo<TFunction<&Library::NormExp3>>::s_pId = "{F9CA1474-22AE-400b-AFC8-D9A077738A81}";
template <> const char* TTypeInfo<TFunction<&Library::NormLog3>>::s_pName = "TFunction<&FunctionsLibrary::NormLog3>";
template <> const char* TTypeInfo<TFunction<&Library::NormLog3>>::s_pId = "{7F4CF089-3DF2-40e4-83F3-736603B40160}";
// The text repeats the exact spelling of the function, capitals included. Renaming the C++
// function would leave this literal unchanged, and it has to stay so for saved data to match.
template <> const char* TTypeInfo<TFunction<&Library::TodB>>::s_pName = "TFunction<&FunctionsLibrary::TodB>";
template <> const char* TTypeInfo<TFunction<&Library::TodB>>::s_pId = "{9C5BC273-DBD2-4900-B2C7-BAA8A4284487}";
template <> const char* TTypeInfo<TFunction<&Library::FromdB>>::s_pName = "TFunction<&FunctionsLibrary::FromdB>";
template <> const char* TTypeInfo<TFunction<&Library::FromdB>>::s_pId = "{18C4A2D7-BD79-486a-B12E-B21F32FBBF0F}";
template <> const char* TTypeInfo<TFunction<&Library::Not>>::s_pName = "TFunction<&FunctionsLibrary::Not>";
template <> const char* TTypeInfo<TFunction<&Library::Not>>::s_pId = "{F6D3F1CB-9FC7-414e-A0EF-A5D60928AC52}";
template <> const char* TTypeInfo<TFunction<&Library::Cos>>::s_pName = "TFunction<&FunctionsLibrary::Cos>";
template <> const char* TTypeInfo<TFunction<&Library::Cos>>::s_pId = "{8D84EA0E-1D78-4169-96A2-A6C37A8ACD46}";
template <> const char* TTypeInfo<TFunction<&Library::Sin>>::s_pName = "TFunction<&FunctionsLibrary::Sin>";
template <> const char* TTypeInfo<TFunction<&Library::Sin>>::s_pId = "{50F1B4E0-13CD-42b1-AD49-4D63F0CF2432}";
template <> const char* TTypeInfo<TFunction<&Library::Tan>>::s_pName = "TFunction<&FunctionsLibrary::Tan>";
template <> const char* TTypeInfo<TFunction<&Library::Tan>>::s_pId = "{4E0F4888-B561-4e5a-9563-315B667D1E18}";
template <> const char* TTypeInfo<TFunction<&Library::Cosh>>::s_pName = "TFunction<&FunctionsLibrary::Cosh>";
template <> const char* TTypeInfo<TFunction<&Library::Cosh>>::s_pId = "{83C7C189-D7BB-4b92-899F-892D82545E44}";
template <> const char* TTypeInfo<TFunction<&Library::Sinh>>::s_pName = "TFunction<&FunctionsLibrary::Sinh>";
template <> const char* TTypeInfo<TFunction<&Library::Sinh>>::s_pId = "{07429AE8-D018-4df8-B2F3-C9534773818F}";
template <> const char* TTypeInfo<TFunction<&Library::Tanh>>::s_pName = "TFunction<&FunctionsLibrary::Tanh>";
template <> const char* TTypeInfo<TFunction<&Library::Tanh>>::s_pId = "{37350F24-0D6A-43ac-BAF2-EC78838DA237}";
template <> const char* TTypeInfo<TFunction<&Library::Floor>>::s_pName = "TFunction<&FunctionsLibrary::Floor>";
template <> const char* TTypeInfo<TFunction<&Library::Floor>>::s_pId = "{D40F8690-718C-4618-8C0F-0557C0DE4093}";
template <> const char* TTypeInfo<TFunction<&Library::Ceil>>::s_pName = "TFunction<&FunctionsLibrary::Ceil>";
template <> const char* TTypeInfo<TFunction<&Library::Ceil>>::s_pId = "{BC7532AE-67AC-4498-9173-B49FBADBBCD8}";
template <> const char* TTypeInfo<TFunction<&Library::Round>>::s_pName = "TFunction<&FunctionsLibrary::Round>";
template <> const char* TTypeInfo<TFunction<&Library::Round>>::s_pId = "{D5FB4F0A-614D-422e-877F-87FB9894ADCB}";
template <> const char* TTypeInfo<TFunction<&Library::Abs>>::s_pName = "TFunction<&FunctionsLibrary::Abs>";
template <> const char* TTypeInfo<TFunction<&Library::Abs>>::s_pId = "{7D162F87-5903-4052-9DE6-1A40211A5812}";

// Static registration of the library classes under IFunction, in this order; the factories make new objects.
template <> bool TStaticFactory<TFunction<&Library::Identity>, IFunction>::registered =
    TStaticFactory<TFunction<&Library::Identity>, IFunction>::Register();
// Runs as dynamic initialisation in order of definition within this source file; the order
// relative to other source files is not fixed, so a static object elsewhere must not count on
// these classes being registered.
template <> bool TStaticFactory<TFunction<&Library::Negate>, IFunction>::registered =
    TStaticFactory<TFunction<&Library::Negate>, IFunction>::Register();
template <> bool TStaticFactory<TFunction<&Library::Square>, IFunction>::registered =
    TStaticFactory<TFunction<&Library::Square>, IFunction>::Register();
template <> bool TStaticFactory<TFunction<&Library::SquareRoot>, IFunction>::registered =
    TStaticFactory<TFunction<&Library::SquareRoot>, IFunction>::Register();
template <> bool TStaticFactory<TFunction<&Library::Exp>, IFunction>::registered =
    TStaticFactory<TFunction<&Library::Exp>, IFunction>::Register();
template <> bool TStaticFactory<TFunction<&Library::Log>, IFunction>::registered =
    TStaticFactory<TFunction<&Library::Log>, IFunction>::Register();
template <> bool TStaticFactory<TFunction<&Library::NormExp>, IFunction>::registered =
    TStaticFactory<TFunction<&Library::NormExp>, IFunction>::Register();
template <> bool TStaticFactory<TFunction<&Library::NormLog>, IFunction>::registered =
    TStaticFactory<TFunction<&Library::NormLog>, IFunction>::Register();
template <> bool TStaticFactory<TFunction<&Library::NormExp1>, IFunction>::registered =
    TStaticFactory<TFunction<&Library::NormExp1>, IFunction>::Register();
template <> bool TStaticFactory<TFunction<&Library::NormLog1>, IFunction>::registered =
    TStaticFactory<TFunction<&Library::NormLog1>, IFunction>::Register();
template <> bool TStaticFactory<TFunction<&Library::NormExp2>, IFunction>::registered =
    TStaticFactory<TFunction<&Library::NormExp2>, IFunction>::Register();
template <> bool TStaticFactory<TFunction<&Library::NormLog2>, IFunction>::registered =
    TStaticFactory<TFunction<&Library::NormLog2>, IFunction>::Register();
template <> bool TStaticFactory<TFunction<&Library::NormExp3>, IFunction>::registered =
    TStaticFactory<TFunction<&Library::NormExp3>, IFunction>::Register();
template <> bool TStaticFactory<TFunction<&Library::NormLog3>, IFunction>::registered =
    TStaticFactory<TFunction<&Library::NormLog3>, IFunction>::Register();
template <> bool TStaticFactory<TFunction<&Library::TodB>, IFunction>::registered =
    TStaticFactory<TFunction<&Library::TodB>, IFunction>::Register();
template <> bool TStaticFactory<TFunction<&Library::FromdB>, IFunction>::registered =
    TStaticFactory<TFunction<&Library::FromdB>, IFunction>::Register();
// Not takes one argument and so belongs under IFunction, although And and Or, which it is used
// with, are registered under IBinaryFunction.
template <> bool TStaticFactory<TFunction<&Library::Not>, IFunction>::registered =
    TStaticFactory<TFunction<&Library::Not>, IFunction>::Register();
template <> bool TStaticFactory<TFunction<&Library::Cos>, IFunction>::registered =
    TStaticFactory<TFunction<&Library::Cos>, IFunction>::Register();
template <> bool TStaticFactory<TFunction<&Library::Sin>, IFunction>::registered =
    TStaticFactory<TFunction<&Library::Sin>, IFunction>::Register();
template <> bool TStaticFactory<TFunction<&Library::Tan>, IFunction>::registered =
    TStaticFactory<TFunction<&Library::Tan>, IFunction>::Register();
template <> bool TStaticFactory<TFunction<&Library::Cosh>, IFunction>::registered =
    TStaticFactory<TFunction<&Library::Cosh>, IFunction>::Register();
template <> bool TStaticFactory<TFunction<&Library::Sinh>, IFunction>::registered =
    TStaticFactory<TFunction<&Library::Sinh>, IFunction>::Register();
template <> bool TStaticFactory<TFunction<&Library::Tanh>, IFunction>::registered =
    TStaticFactory<TFunction<&Library::Tanh>, IFunction>::Register();
template <> bool TStaticFactory<TFunction<&Library::Floor>, IFunction>::registered =
    TStaticFactory<TFunction<&Library::Floor>, IFunction>::Register();
template <> bool TStaticFactory<TFunction<&Library::Ceil>, IFunction>::registered =
    TStaticFactory<TFunction<&Library::Ceil>, IFunction>::Register();
template <> bool TStaticFactory<TFunction<&Library::Round>, IFunction>::registered =
    TStaticFactory<TFunction<&Library::Round>, IFunction>::Register();
// A new formula of one variable is complete only with its getter, name text, unused id and a
// registration like this one; appending it here leaves the order of the existing registrations
// unchanged.
template <> bool TStaticFactory<TFunction<&Library::Abs>, IFunction>::registered =
    TStaticFactory<TFunction<&Library::Abs>, IFunction>::Register();

} // namespace Runtime
} // namespace Zolva
