/*
 * Gives type-parameterised tests one description for each kind of library function. Both kind
 * structs offer the same member names, so a test written against its type parameter can walk
 * kClasses and call ExpectSameFunction without knowing how many arguments a function takes. The
 * rows are built by two macros, each undefined right after its table. Expected values come from
 * calling the library function itself, so agreement shows that the object forwards to the right
 * function, not that the formula is right.
 */
#pragma once

// The shared instances of the function library as two kinds, functions of one and of two variables, for the tests
// that hold for every library class of either kind: each kind's table of classes (name, class id, the library
// function, the shared instance and the type information) and the check that an object evaluates as its
// library function.

#include "Zolva/Math/FunctionTestSupport.h"
#include "Zolva/Math/FunctionsLibrary/SharedBinaryFunctions.h"
#include "Zolva/Math/FunctionsLibrary/SharedFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>

namespace ZolvaTest {

// Same value, NaN equal to NaN, zeros compared with their sign.
inline bool SameLibraryValue(double a, double b)
{
    // NaN compares unequal even to itself, so it is settled before the comparison below.
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    // The sign test is needed because 0.0 == -0.0 is true.
    return a == b && std::signbit(a) == std::signbit(b);
}

// One library class: F is the function interface, Signature the library function's.
template <class F, class Signature>
struct TLibraryClass
{
    const char* name;
    const char* classId;
    Signature function;
    // A function and not a stored reference, so a test can call it twice and compare the two
    // addresses.
    const F& (*getShared)();
    // Bound while the table is being initialised, whereas getShared runs when a test calls it.
    const Zolva::Runtime::IRTTypeInfo& typeInfo;
};

// The functions of one variable.
struct UnaryLibraryFunctions
{
    // The typed tests reach this name and the others through their type parameter, so both kinds
    // must keep them alike.
    typedef Zolva::Math::IFunction Function;
    typedef TLibraryClass<Function, double (*)(double)> Class;

    static constexpr const char* kOwnInterfaceId = kIFunctionId;
    // Creating a class of this kind under one of these ids must give null.
    static constexpr const char* kOtherInterfaceIds[] = {kIBinaryFunctionId, kIConstantId};
    // Must be changed together with the table. The definition below omits its bound and takes this
    // one: a surplus row does not compile, and neither does a missing one, since its reference
    // member would have nothing to bind to. The tests also compare this count with the number of
    // distinct ids, which exposes a duplicated id.
    static constexpr std::size_t kCount = 27;
    static const Class kClasses[kCount];

    // Both zeros are listed because the comparison tells their signs apart. 3.0e9 lies beyond the
    // 32-bit integer range, and the negative points take functions such as Log outside their
    // domain, where NaN must match NaN.
    static constexpr double kPoints[] = {0.0,   -0.0,  0.5,   -0.5, 1.0,  -1.0,
                                         2.5,   -2.5,  0.001, 1e6,  -1e6, 3.0e9,
                                         -40.0, 20.0,  std::numeric_limits<double>::infinity(),
                                         std::numeric_limits<double>::quiet_NaN()};

    static void ExpectSameFunction(const Class& c, const Function& function)
    {
        // Compares the text, case included, so the mixed case of the ids in the table matters.
        EXPECT_STREQ(c.classId, function.GetTypeId());
        for (double x : kPoints)
            EXPECT_TRUE(SameLibraryValue(c.function(x), function.GetValue(x))) << "x = " << x;
    }
};

// Builds one row in the field order of TLibraryClass. The argument F is used as text, as a
// function name and as part of the getter's name: Square gives
// "TFunction<&FunctionsLibrary::Square>", &FunctionsLibrary::Square and GetSquareFunction(). The
// lambda captures nothing, which is what lets it convert to the plain function pointer getShared.
#define ZOLVA_LIBRARY_CLASS(F, id)                                                                                \
    {                                                                                                             \
        "TFunction<&FunctionsLibrary::" #F ">", id, &Zolva::Math::FunctionsLibrary::F,                            \
            []() -> const Zolva::Math::IFunction& { return Zolva::Math::FunctionsLibrary::Get##F##Function(); },  \
            Zolva::Runtime::TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::F>>::GetInstance()   \
    }

// Being inline, the definition can stand in a header that several source files include without
// causing duplicate symbols.
inline const UnaryLibraryFunctions::Class UnaryLibraryFunctions::kClasses[] = {
    ZOLVA_LIBRARY_CLASS(Identity, "{83A9F6B1-2360-44f2-9EA2-C0A75A47A554}"),
    ZOLVA_LIBRARY_CLASS(Negate, "{69196412-EAD8-45aa-B0F6-BD128B2E5E8E}"),
    ZOLVA_LIBRARY_CLASS(Square, "{F31A0DDB-1670-420a-AA0B-4AED41271DBC}"),
    ZOLVA_LIBRARY_CLASS(SquareRoot, "{9BA5267D-D300-4315-8C25-BDF46423F139}"),
    ZOLVA_LIBRARY_CLASS(Exp, "{40211AEA-B310-4254-BE94-B7E5B99CE707}"),
    ZOLVA_LIBRARY_CLASS(Log, "{7367BBAB-A156-48b9-A512-4F1912C56839}"),
    ZOLVA_LIBRARY_CLASS(NormExp, "{FB1F81BF-F8E7-40ba-8EBE-403988A2E994}"),
    ZOLVA_LIBRARY_CLASS(NormLog, "{94E073D9-BACD-49be-B08C-A70980F5E84E}"),
    ZOLVA_LIBRARY_CLASS(NormExp1, "{8D0E0F88-5C79-4f48-AD24-1C6BE1A8904B}"),
    ZOLVA_LIBRARY_CLASS(NormLog1, "{10DF14BD-357A-4458-905B-369AD2FD8B21}"),
    ZOLVA_LIBRARY_CLASS(NormExp2, "{47C095AC-4502-4b60-97D3-B3D3F3A7A87A}"),
    ZOLVA_LIBRARY_CLASS(NormLog2, "{716AB1B3-FEA8-4dec-B3EA-99B1CCDF852D}"),
    ZOLVA_LIBRARY_CLASS(NormExp3, "{F9CA1474-22AE-400b-AFC8-D9A077738A81}"),
    ZOLVA_LIBRARY_CLASS(NormLog3, "{7F4CF089-3DF2-40e4-83F3-736603B40160}"),
    ZOLVA_LIBRARY_CLASS(TodB, "{9C5BC273-DBD2-4900-B2C7-BAA8A4284487}"),
    ZOLVA_LIBRARY_CLASS(FromdB, "{18C4A2D7-BD79-486a-B12E-B21F32FBBF0F}"),
    ZOLVA_LIBRARY_CLASS(Not, "{F6D3F1CB-9FC7-414e-A0EF-A5D60928AC52}"),
    ZOLVA_LIBRARY_CLASS(Cos, "{8D84EA0E-1D78-4169-96A2-A6C37A8ACD46}"),
    ZOLVA_LIBRARY_CLASS(Sin, "{50F1B4E0-13CD-42b1-AD49-4D63F0CF2432}"),
    ZOLVA_LIBRARY_CLASS(Tan, "{4E0F4888-B561-4e5a-9563-315B667D1E18}"),
    ZOLVA_LIBRARY_CLASS(Cosh, "{83C7C189-D7BB-4b92-899F-892D82545E44}"),
    ZOLVA_LIBRARY_CLASS(Sinh, "{07429AE8-D018-4df8-B2F3-C9534773818F}"),
    ZOLVA_LIBRARY_CLASS(Tanh, "{37350F24-0D6A-43ac-BAF2-EC78838DA237}"),
    ZOLVA_LIBRARY_CLASS(Floor, "{D40F8690-718C-4618-8C0F-0557C0DE4093}"),
    ZOLVA_LIBRARY_CLASS(Ceil, "{BC7532AE-67AC-4498-9173-B49FBADBBCD8}"),
    ZOLVA_LIBRARY_CLASS(Round, "{D5FB4F0A-614D-422e-877F-87FB9894ADCB}"),
    ZOLVA_LIBRARY_CLASS(Abs, "{7D162F87-5903-4052-9DE6-1A40211A5812}"),
};

#undef ZOLVA_LIBRARY_CLASS

// The functions of two variables.
struct BinaryLibraryFunctions
{
    typedef Zolva::Math::IBinaryFunction Function;
    typedef TLibraryClass<Function, double (*)(double, double)> Class;

    static constexpr const char* kOwnInterfaceId = kIBinaryFunctionId;
    static constexpr const char* kOtherInterfaceIds[] = {kIFunctionId, kIConstantId};
    static constexpr std::size_t kCount = 21;
    // In the order of registration.
    static const Class kClasses[kCount];

    // Used for both arguments, which gives 10 * 10 = 100 pairs per class. NaN is not among the
    // points but still arises as a result, for example from 0 / 0 in Division or infinity minus
    // infinity in Difference.
    static constexpr double kPoints[] = {0.0, -0.0, 0.5, -2.5, 1.0, 3.0, 7.9, -7.0, 1e6,
                                         std::numeric_limits<double>::infinity()};

    // The object evaluates as the library function with x as its first and y as its second argument.
    static void ExpectSameFunction(const Class& c, const Function& function)
    {
        EXPECT_STREQ(c.classId, function.GetTypeId());
        for (double x : kPoints)
            for (double y : kPoints)
                EXPECT_TRUE(SameLibraryValue(c.function(x, y), function.GetValue(x, y)))
                    << "x = " << x << ", y = " << y;
    }
};

// The two-variable counterpart of the row macro above; Max gives GetMaxFunction() and the type
// information of TBinaryFunction over Max.
#define ZOLVA_BINARY_CLASS(F, id)                                                                                 \
    {                                                                                                             \
        "TBinaryFunction<&FunctionsLibrary::" #F ">", id, &Zolva::Math::FunctionsLibrary::F,                      \
            []() -> const Zolva::Math::IBinaryFunction& {                                                         \
                return Zolva::Math::FunctionsLibrary::Get##F##Function();                                         \
            },                                                                                                    \
            Zolva::Runtime::TTypeInfo<                                                                            \
                Zolva::Math::TBinaryFunction<&Zolva::Math::FunctionsLibrary::F>>::GetInstance()                   \
    }

inline const BinaryLibraryFunctions::Class BinaryLibraryFunctions::kClasses[] = {
    ZOLVA_BINARY_CLASS(Average, "{9038848C-7E52-4f6e-AE4A-ED90434DA85A}"),
    ZOLVA_BINARY_CLASS(Max, "{B48E24EF-CB0D-4bc6-B55E-370474A89CE7}"),
    ZOLVA_BINARY_CLASS(Min, "{95C6E20A-3D3C-4087-AE9E-33900A0BE55C}"),
    ZOLVA_BINARY_CLASS(Sum, "{A5E6BA89-DBC5-4659-BCAB-6CAD11C0FDB3}"),
    ZOLVA_BINARY_CLASS(Difference, "{B32E9916-D75D-4a9f-B240-C07B49A87E16}"),
    ZOLVA_BINARY_CLASS(Product, "{6CD1764A-CCA1-4872-B522-E5D286388A08}"),
    ZOLVA_BINARY_CLASS(Power, "{F9BD87B6-6B43-4678-BF35-84EB34DC47C2}"),
    ZOLVA_BINARY_CLASS(Division, "{B5669294-5F80-4c67-B405-5D4B61363532}"),
    ZOLVA_BINARY_CLASS(Module, "{5300A115-1DD0-4694-B21A-6D6E1232AF8A}"),
    ZOLVA_BINARY_CLASS(Distance, "{9704DD1D-629D-45ea-AB62-D54657D47EC9}"),
    ZOLVA_BINARY_CLASS(Equality, "{63B8D979-D152-438a-87B6-B48231AA2B6E}"),
    ZOLVA_BINARY_CLASS(NotEqual, "{BA4B3571-18B4-41af-90BE-C43889CFB186}"),
    ZOLVA_BINARY_CLASS(LowerThan, "{A8DC6D2E-36B4-4c13-859A-A79594E40ABA}"),
    ZOLVA_BINARY_CLASS(LowerThanEqual, "{AEE0F237-8EEC-43fc-B440-EFA3DC05AA2E}"),
    ZOLVA_BINARY_CLASS(GreaterThan, "{7C4EE5B2-03D0-4d5c-A040-35E565535C0A}"),
    ZOLVA_BINARY_CLASS(GreaterThanEqual, "{1840E00F-B2A7-46e7-B48B-79ECC2E61AEA}"),
    ZOLVA_BINARY_CLASS(And, "{CB069C1A-0CF5-46e2-B43F-E0DDDCDC739F}"),
    ZOLVA_BINARY_CLASS(Or, "{31547569-62DE-4f2d-817B-E272ACD7E188}"),
    ZOLVA_BINARY_CLASS(Modulo, "{531FD5C1-F795-41af-8E20-BB3B4C1DAEA4}"),
    ZOLVA_BINARY_CLASS(X, "{665E9CCB-3130-40d1-A010-CF45501EF826}"),
    ZOLVA_BINARY_CLASS(Y, "{5B8476AC-CC3B-4cd5-9F3B-3AB71CE7E2D0}"),
};

#undef ZOLVA_BINARY_CLASS

} // namespace ZolvaTest
