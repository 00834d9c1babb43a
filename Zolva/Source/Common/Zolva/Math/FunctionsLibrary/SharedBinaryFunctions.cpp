/*
 * Turns each scalar formula of two doubles into an object that holders can share and saved data
 * can name. A getter returns the one shared object of its formula's class, the formula's address
 * being the template argument that makes each class a type of its own. The second half serves
 * reading: every class gets a name text, an id and a registration under IBinaryFunction, through
 * which a stored object is recreated. The two paths stay apart, since the factories build fresh
 * objects and do not hand out the shared ones.
 */
#include "Zolva/Math/FunctionsLibrary/SharedBinaryFunctions.h"

#include "Zolva/Core/Runtime/TStaticFactory.h"
#include "Zolva/Math/FunctionsLibrary/SharedInstance.h"

namespace Zolva {
namespace Math {
namespace FunctionsLibrary {

// TNFunctionsCombination::DeSerialize clones this object when "combineFunction" is missing from a
// complete stream or stored as null. It must clone, because the combination owns its members after
// a read and deletes them. Joined values 0.2 and 0.6 give (0.2 + 0.6) * 0.5 = 0.4.
const TBinaryFunction<&Average>& GetAverageFunction()
{
    return SharedInstance<TBinaryFunction<&Average>>();
}

// The formula tests a < b, which is false for NaN, so the first argument wins then: Max(NaN, 1) is
// NaN but Max(1, NaN) is 1. Swapping the two functions of a combination can therefore change the
// result.
const TBinaryFunction<&Max>& GetMaxFunction()
{
    return SharedInstance<TBinaryFunction<&Max>>();
}

// Equal or unordered arguments give the first one, since the test is b < a: Min(1, NaN) is 1 and
// Min(NaN, 1) is NaN.
const TBinaryFunction<&Min>& GetMinFunction()
{
    return SharedInstance<TBinaryFunction<&Min>>();
}

// The result is not limited to the range of the inputs: 0.7 and 0.6 give 1.3.
const TBinaryFunction<&Sum>& GetSumFunction()
{
    return SharedInstance<TBinaryFunction<&Sum>>();
}

// Order matters: a combination passes the value of func1 as a and that of func2 as b, so 0.2 and
// 0.5 give -0.3.
const TBinaryFunction<&Difference>& GetDifferenceFunction()
{
    return SharedInstance<TBinaryFunction<&Difference>>();
}

// A factor of 0 silences any finite value, but 0 times an infinity is NaN, which can arise when
// the other value comes from Log(0).
const TBinaryFunction<&Product>& GetProductFunction()
{
    return SharedInstance<TBinaryFunction<&Product>>();
}

// Follows std::pow: an exponent of 0 gives 1 for every base, and a negative base with a fractional
// exponent gives NaN, as in Power(-8, 0.5).
const TBinaryFunction<&Power>& GetPowerFunction()
{
    return SharedInstance<TBinaryFunction<&Power>>();
}

// The sign of a zero divisor counts: 1 / 0 is plus infinity, 1 / -0 is minus infinity, and 0 / 0
// is NaN.
const TBinaryFunction<&Division>& GetDivisionFunction()
{
    return SharedInstance<TBinaryFunction<&Division>>();
}

// Vector length, not remainder: 3 and 4 give sqrt(9 + 16) = 5. The squares are formed first, so an
// argument of 1e200 already gives infinity.
const TBinaryFunction<&Module>& GetModuleFunction()
{
    return SharedInstance<TBinaryFunction<&Module>>();
}

// Unlike Difference, the order of the arguments has no effect: 0.2 and 0.9 give 0.7 either way
// round.
const TBinaryFunction<&Distance>& GetDistanceFunction()
{
    return SharedInstance<TBinaryFunction<&Distance>>();
}

// Compares exactly, with no tolerance: the double sum 0.1 + 0.2 against 0.3 gives 0. Zero and
// minus zero count as equal, and NaN equals nothing, itself included.
const TBinaryFunction<&Equality>& GetEqualityFunction()
{
    return SharedInstance<TBinaryFunction<&Equality>>();
}

// The exact complement of Equality, NaN included: comparing NaN with anything gives 1 here and 0
// there.
const TBinaryFunction<&NotEqual>& GetNotEqualFunction()
{
    return SharedInstance<TBinaryFunction<&NotEqual>>();
}

// Any comparison with NaN gives 0, so for NaN arguments this is not the opposite of
// GreaterThanEqual: both give 0.
const TBinaryFunction<&LowerThan>& GetLowerThanFunction()
{
    return SharedInstance<TBinaryFunction<&LowerThan>>();
}

// Differs from LowerThan only when the arguments are equal: 2 and 2 give 1 here and 0 there.
const TBinaryFunction<&LowerThanEqual>& GetLowerThanEqualFunction()
{
    return SharedInstance<TBinaryFunction<&LowerThanEqual>>();
}

// Gives the same result as LowerThan with its arguments swapped: 3 and 2 give 1, 2 and 3 give 0.
const TBinaryFunction<&GreaterThan>& GetGreaterThanFunction()
{
    return SharedInstance<TBinaryFunction<&GreaterThan>>();
}

// Includes the boundary, so a threshold of 0.5 is already met by the value 0.5.
const TBinaryFunction<&GreaterThanEqual>& GetGreaterThanEqualFunction()
{
    return SharedInstance<TBinaryFunction<&GreaterThanEqual>>();
}

// The result is 1 or 0, not one of the arguments: 0.5 and -2 give 1. NaN is not equal to 0 and so
// counts as true.
const TBinaryFunction<&And>& GetAndFunction()
{
    return SharedInstance<TBinaryFunction<&And>>();
}

// Takes values, not functions, so a combination has already evaluated func2 even when the first
// value decides the result. 0 and 0.3 give 1.
const TBinaryFunction<&Or>& GetOrFunction()
{
    return SharedInstance<TBinaryFunction<&Or>>();
}

// Fractions are dropped before the division: 7.9 and 3.2 become 7 and 3, giving 1. A divisor such
// as 0.5 truncates to 0, so the result is NaN.
const TBinaryFunction<&Modulo>& GetModuloFunction()
{
    return SharedInstance<TBinaryFunction<&Modulo>>();
}

// As a joining function this selects the value of func1; func2 is still evaluated and its value is
// dropped.
const TBinaryFunction<&X>& GetXFunction()
{
    return SharedInstance<TBinaryFunction<&X>>();
}

// The counterpart of X: 0.2 and 0.9 give 0.9, the value of func2 in a combination.
const TBinaryFunction<&Y>& GetYFunction()
{
    return SharedInstance<TBinaryFunction<&Y>>();
}

} // namespace FunctionsLibrary
} // namespace Math
} // namespace Zolva

namespace Zolva {
namespace Runtime {

namespace Library = Zolva::Math::FunctionsLibrary;
using Zolva::Math::IBinaryFunction;
using Zolva::Math::TBinaryFunction;

// The class name texts and class ids of the library classes of two variables: part of saved formats.
template <> const char* TTypeInfo<TBinaryFunction<&Library::Average>>::s_pName =
    "TBinaryFunction<&FunctionsLibrary::Average>";
// Name and id pointers are set from string literals, which is constant initialisation, so they
// hold their values before any Register call or other dynamic initialiser runs.
template <> const char* TTypeInfo<TBinaryFunction<&Library::Average>>::s_pId = "{9038848C-7E52-4f6e-AE4A-ED90434DA85A}";
template <> const char* TTypeInfo<TBinaryFunction<&Library::Max>>::s_pName =
    "TBinaryFunction<&FunctionsLibrary::Max>";
// Each id in this table is distinct and must remain so, as it tells one class from another; a new
// class needs a new id, not a copied line.
template <> const char* TTypeInfo<TBinaryFunction<&Library::Max>>::s_pId = "{B48E24EF-CB0D-4bc6-B55E-370474A89CE7}";
template <> const char* TTypeInfo<TBinaryFunction<&Library::Min>>::s_pName =
    "TBinaryFunction<&FunctionsLibrary::Min>";
template <> const char* TTypeInfo<TBinaryFunction<&Library::Min>>::s_pId = "{95C6E20A-3D3C-4087-AE9E-33900A0BE55C}";
template <> const char* TTypeInfo<TBinaryFunction<&Library::Sum>>::s_pName =
    "TBinaryFunction<&FunctionsLibrary::Sum>";
template <> const char* TTypeInfo<TBinaryFunction<&Library::Sum>>::s_pId = "{A5E6BA89-DBC5-4659-BCAB-6CAD11C0FDB3}";
template <> const char* TTypeInfo<TBinaryFunction<&Library::Difference>>::s_pName =
    "TBinaryFunction<&FunctionsLibrary::Difference>";
template <> const char* TTypeInfo<TBinaryFunction<&Library::Difference>>::s_pId =
    "{B32E9916-D75D-4a9f-B240-C07B49A87E16}";
template <> const char* TTypeInfo<TBinaryFunction<&Library::Product>>::s_pName =
    "TBinaryFunction<&FunctionsLibrary::Product>";
template <> const char* TTypeInfo<TBinaryFunction<&Library::Product>>::s_pId = "{6CD1764A-CCA1-4872-B522-E5D286388A08}";
template <> const char* TTypeInfo<TBinaryFunction<&Library::Power>>::s_pName =
    "TBinaryFunction<&FunctionsLibrary::Power>";
template <> const char* TTypeInfo<TBinaryFunction<&Library::Power>>::s_pId = "{F9BD87B6-6B43-4678-BF35-84EB34DC47C2}";
template <> const char* TTypeInfo<TBinaryFunction<&Library::Division>>::s_pName =
    "TBinaryFunction<&FunctionsLibrary::Division>";
template <> const char* TTypeInfo<TBinaryFunction<&Library::Division>>::s_pId =
    "{B5669294-5F80-4c67-B405-5D4B61363532}";
// This text and that of Modulo differ in the last letter of the function name only, so take care
// when copying or searching.
template <> const char* TTypeInfo<TBinaryFunction<&Library::Module>>::s_pName =
    "TBinaryFunction<&FunctionsLibrary::Module>";
template <> const char* TTypeInfo<TBinaryFunction<&Library::Module>>::s_pId = "{5300A115-1DD0-4694-B21A-6D6E1232AF8A}";
template <> const char* TTypeInfo<TBinaryFunction<&Library::Distance>>::s_pName =
    "TBinaryFunction<&FunctionsLibrary::Distance>";
template <> const char* TTypeInfo<TBinaryFunction<&Library::Distance>>::s_pId =
    "{9704DD1D-629D-45ea-AB62-D54657D47EC9}";
template <> const char* TTypeInfo<TBinaryFunction<&Library::Equality>>::s_pName =
    "TBinaryFunction<&FunctionsLibrary::Equality>";
template <> const char* TTypeInfo<TBinaryFunction<&Library::Equality>>::s_pId =
    "{63B8D979-D152-438a-87B6-B48231AA2B6E}";
template <> const char* TTypeInfo<TBinaryFunction<&Library::NotEqual>>::s_pName =
    "TBinaryFunction<&FunctionsLibrary::NotEqual>";
template <> const char* TTypeInfo<TBinaryFunction<&Library::NotEqual>>::s_pId =
    "{BA4B3571-18B4-41af-90BE-C43889CFB186}";
template <> const char* TTypeInfo<TBinaryFunction<&Library::LowerThan>>::s_pName =
    "TBinaryFunction<&FunctionsLibrary::LowerThan>";
template <> const char* TTypeInfo<TBinaryFunction<&Library::LowerThan>>::s_pId =
    "{A8DC6D2E-36B4-4c13-859A-A79594E40ABA}";
template <> const char* TTypeInfo<TBinaryFunction<&Library::LowerThanEqual>>::s_pName =
    "TBinaryFunction<&FunctionsLibrary::LowerThanEqual>";
template <> const char* TTypeInfo<TBinaryFunction<&Library::LowerThanEqual>>::s_pId =
    "{AEE0F237-8EEC-43fc-B440-EFA3DC05AA2E}";
template <> const char* TTypeInfo<TBinaryFunction<&Library::GreaterThan>>::s_pName =
    "TBinaryFunction<&FunctionsLibrary::GreaterThan>";
template <> const char* TTypeInfo<TBinaryFunction<&Library::GreaterThan>>::s_pId =
    "{7C4EE5B2-03D0-4d5c-A040-35E565535C0A}";
template <> const char* TTypeInfo<TBinaryFunction<&Library::GreaterThanEqual>>::s_pName =
    "TBinaryFunction<&FunctionsLibrary::GreaterThanEqual>";
template <> const char* TTypeInfo<TBinaryFunction<&Library::GreaterThanEqual>>::s_pId =
    "{1840E00F-B2A7-46e7-B48B-79ECC2E61AEA}";
template <> const char* TTypeInfo<TBinaryFunction<&Library::And>>::s_pName =
    "TBinaryFunction<&FunctionsLibrary::And>";
template <> const char* TTypeInfo<TBinaryFunction<&Library::And>>::s_pId = "{CB069C1A-0CF5-46e2-B43F-E0DDDCDC739F}";
template <> const char* TTypeInfo<TBinaryFunction<&Library::Or>>::s_pName =
    "TBinaryFunction<&FunctionsLibrary::Or>";
template <> const char* TTypeInfo<TBinaryFunction<&Library::Or>>::s_pId = "{31547569-62DE-4f2d-817B-E272ACD7E188}";
template <> const char* TTypeInfo<TBinaryFunction<&Library::Modulo>>::s_pName =
    "TBinaryFunction<&FunctionsLibrary::Modulo>";
template <> const char* TTypeInfo<TBinaryFunction<&Library::Modulo>>::s_pId = "{531FD5C1-F795-41af-8E20-BB3B4C1DAEA4}";
template <> const char* TTypeInfo<TBinaryFunction<&Library::X>>::s_pName =
    "TBinaryFunction<&FunctionsLibrary::X>";
template <> const char* TTypeInfo<TBinaryFunction<&Library::X>>::s_pId = "{665E9CCB-3130-40d1-A010-CF45501EF826}";
template <> const char* TTypeInfo<TBinaryFunction<&Library::Y>>::s_pName =
    "TBinaryFunction<&FunctionsLibrary::Y>";
template <> const char* TTypeInfo<TBinaryFunction<&Library::Y>>::s_pId = "{5B8476AC-CC3B-4cd5-9F3B-3AB71CE7E2D0}";

// Static registration of the library classes under IBinaryFunction, in this order; the factories make new objects.
template <> bool TStaticFactory<TBinaryFunction<&Library::Average>, IBinaryFunction>::registered =
    TStaticFactory<TBinaryFunction<&Library::Average>, IBinaryFunction>::Register();
// These initialisers call a function, so they run as dynamic initialisation in order of
// definition; moving a line changes the registration order. The static bool gives the call a place
// to run without anyone calling it.
template <> bool TStaticFactory<TBinaryFunction<&Library::Max>, IBinaryFunction>::registered =
    TStaticFactory<TBinaryFunction<&Library::Max>, IBinaryFunction>::Register();
template <> bool TStaticFactory<TBinaryFunction<&Library::Min>, IBinaryFunction>::registered =
    TStaticFactory<TBinaryFunction<&Library::Min>, IBinaryFunction>::Register();
template <> bool TStaticFactory<TBinaryFunction<&Library::Sum>, IBinaryFunction>::registered =
    TStaticFactory<TBinaryFunction<&Library::Sum>, IBinaryFunction>::Register();
template <> bool TStaticFactory<TBinaryFunction<&Library::Difference>, IBinaryFunction>::registered =
    TStaticFactory<TBinaryFunction<&Library::Difference>, IBinaryFunction>::Register();
template <> bool TStaticFactory<TBinaryFunction<&Library::Product>, IBinaryFunction>::registered =
    TStaticFactory<TBinaryFunction<&Library::Product>, IBinaryFunction>::Register();
template <> bool TStaticFactory<TBinaryFunction<&Library::Power>, IBinaryFunction>::registered =
    TStaticFactory<TBinaryFunction<&Library::Power>, IBinaryFunction>::Register();
template <> bool TStaticFactory<TBinaryFunction<&Library::Division>, IBinaryFunction>::registered =
    TStaticFactory<TBinaryFunction<&Library::Division>, IBinaryFunction>::Register();
// The second template argument is the interface a class is registered under. The reader of
// "combineFunction" looks up the joining function under IBinaryFunction, so another interface here
// would keep it from being found.
template <> bool TStaticFactory<TBinaryFunction<&Library::Module>, IBinaryFunction>::registered =
    TStaticFactory<TBinaryFunction<&Library::Module>, IBinaryFunction>::Register();
template <> bool TStaticFactory<TBinaryFunction<&Library::Distance>, IBinaryFunction>::registered =
    TStaticFactory<TBinaryFunction<&Library::Distance>, IBinaryFunction>::Register();
template <> bool TStaticFactory<TBinaryFunction<&Library::Equality>, IBinaryFunction>::registered =
    TStaticFactory<TBinaryFunction<&Library::Equality>, IBinaryFunction>::Register();
template <> bool TStaticFactory<TBinaryFunction<&Library::NotEqual>, IBinaryFunction>::registered =
    TStaticFactory<TBinaryFunction<&Library::NotEqual>, IBinaryFunction>::Register();
template <> bool TStaticFactory<TBinaryFunction<&Library::LowerThan>, IBinaryFunction>::registered =
    TStaticFactory<TBinaryFunction<&Library::LowerThan>, IBinaryFunction>::Register();
template <> bool TStaticFactory<TBinaryFunction<&Library::LowerThanEqual>, IBinaryFunction>::registered =
    TStaticFactory<TBinaryFunction<&Library::LowerThanEqual>, IBinaryFunction>::Register();
template <> bool TStaticFactory<TBinaryFunction<&Library::GreaterThan>, IBinaryFunction>::registered =
    TStaticFactory<TBinaryFunction<&Library::GreaterThan>, IBinaryFunction>::Register();
template <> bool TStaticFactory<TBinaryFunction<&Library::GreaterThanEqual>, IBinaryFunction>::registered =
    TStaticFactory<TBinaryFunction<&Library::GreaterThanEqual>, IBinaryFunction>::Register();
template <> bool TStaticFactory<TBinaryFunction<&Library::And>, IBinaryFunction>::registered =
    TStaticFactory<TBinaryFunction<&Library::And>, IBinaryFunction>::Register();
template <> bool TStaticFactory<TBinaryFunction<&Library::Or>, IBinaryFunction>::registered =
    TStaticFactory<TBinaryFunction<&Library::Or>, IBinaryFunction>::Register();
template <> bool TStaticFactory<TBinaryFunction<&Library::Modulo>, IBinaryFunction>::registered =
    TStaticFactory<TBinaryFunction<&Library::Modulo>, IBinaryFunction>::Register();
template <> bool TStaticFactory<TBinaryFunction<&Library::X>, IBinaryFunction>::registered =
    TStaticFactory<TBinaryFunction<&Library::X>, IBinaryFunction>::Register();
// A further formula needs all four pieces: a getter, a name text, an id and a registration. The
// getter alone gives a usable shared object, but not a class that a reader can recreate.
template <> bool TStaticFactory<TBinaryFunction<&Library::Y>, IBinaryFunction>::registered =
    TStaticFactory<TBinaryFunction<&Library::Y>, IBinaryFunction>::Register();

} // namespace Runtime
} // namespace Zolva
