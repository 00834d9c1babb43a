/*
 * Gives each lookup-table function class a name text and an id text, then enters it in the
 * registry of functions, so that a stored object can be matched to its class again. The texts are
 * set from string literals, which the language places before any initialiser that calls a
 * function, so they are ready when the Register calls run at program start. The classes differ in
 * sample type, interpolation and plain or ring form, and each combination is a type of its own
 * with its own pair of texts.
 */
#include "Zolva/Math/LookupTables/LUTFunctionClasses.h"

#include "Zolva/Core/Runtime/TStaticFactory.h"

namespace Zolva {
namespace Runtime {

using namespace Zolva::Math;

// The class name texts and class ids of the lookup-table function classes: part of saved formats.
template <> const char* TTypeInfo<CNearestFloat32LUTFunction>::s_pName = "NearestFloat32LutTable";
// Keep the mixed upper and lower case of the id texts, because a comparison character by character
// would take a changed letter for another id.
template <> const char* TTypeInfo<CNearestFloat32LUTFunction>::s_pId = "{231C870E-FE12-41c6-8C0D-922CA68AD4F4}";
template <> const char* TTypeInfo<CLinearFloat32LUTFunction>::s_pName = "LinearFloat32LutTable";
template <> const char* TTypeInfo<CLinearFloat32LUTFunction>::s_pId = "{1AB22102-22F5-45b9-BDAF-54B85C61968F}";
template <> const char* TTypeInfo<CConstrainedSplineFloat32LUTFunction>::s_pName =
    "ConstrainedSplineFloat32LutTable";
template <> const char* TTypeInfo<CConstrainedSplineFloat32LUTFunction>::s_pId =
    "{CBE364D9-829B-4dd4-91B0-69DE39D28923}";
// The class names here are typedefs of the templates that TCircularLUTFunction.h spells out in
// full where it declares these members. If a typedef changes its table or interpolator, those
// declarations must change with it.
template <> const char* TTypeInfo<CNearestFloat32CircularLUTFunction>::s_pName = "NearestFloat32CircularLutTable";
template <> const char* TTypeInfo<CNearestFloat32CircularLUTFunction>::s_pId =
    "{C33C6CF6-09E7-47A3-BDEA-D6859969022E}";
template <> const char* TTypeInfo<CLinearFloat32CircularLUTFunction>::s_pName = "LinearFloat32CircularLutTable";
template <> const char* TTypeInfo<CLinearFloat32CircularLUTFunction>::s_pId =
    "{1591F27D-516A-4D26-806D-BCAF5444EE31}";
template <> const char* TTypeInfo<CConstrainedSplineFloat32CircularLUTFunction>::s_pName =
    "ConstrainedSplineFloat32CircularLutTable";
template <> const char* TTypeInfo<CConstrainedSplineFloat32CircularLUTFunction>::s_pId =
    "{AAC13163-0B6E-4a60-A1BE-257878A0B336}";
// Needs an id apart from the ring class over the same table, as the stored keys differ: "table"
// and "offsetValue" here, "function" and four ints there.
template <> const char* TTypeInfo<CDeprecatedConstrainedSplineFloat32CircularLUTFunction>::s_pName =
    "DeprecatedConstrainedSplineFloat32CircularLutTable";
template <> const char* TTypeInfo<CDeprecatedConstrainedSplineFloat32CircularLUTFunction>::s_pId =
    "{C2D27847-1FD3-461e-9E92-922EAE3D07E2}";
template <> const char* TTypeInfo<CNearestFloat64LUTFunction>::s_pName = "NearestFloat64LutTable";
template <> const char* TTypeInfo<CNearestFloat64LUTFunction>::s_pId = "{D568469B-FBD0-41d4-AAF7-B66CA0F5B62A}";
template <> const char* TTypeInfo<CLinearFloat64LUTFunction>::s_pName = "LinearFloat64LutTable";
template <> const char* TTypeInfo<CLinearFloat64LUTFunction>::s_pId = "{0DC93898-2AE9-4dea-B435-A1E7D2862B8E}";
template <> const char* TTypeInfo<CConstrainedSplineFloat64LUTFunction>::s_pName =
    "ConstrainedSplineFloat64LutTable";
template <> const char* TTypeInfo<CConstrainedSplineFloat64LUTFunction>::s_pId =
    "{629B2D7F-DC01-4b8f-807A-404F3C396155}";
// The double ring exists with the spline interpolator alone. Another one needs a typedef, both
// texts, a registration and member declarations in TCircularLUTFunction.h.
template <> const char* TTypeInfo<CConstrainedSplineFloat64CircularLUTFunction>::s_pName =
    "ConstrainedSplineFloat64CircularLutTable";
template <> const char* TTypeInfo<CConstrainedSplineFloat64CircularLUTFunction>::s_pId =
    "{F659F5AF-E3E2-455d-82B7-F07A47473B31}";

// Static registration under IFunction, in this order; each factory makes the registry form of its class.
template <> bool TStaticFactory<CNearestFloat32LUTFunction, IFunction>::registered =
    TStaticFactory<CNearestFloat32LUTFunction, IFunction>::Register();
template <> bool TStaticFactory<CLinearFloat32LUTFunction, IFunction>::registered =
    TStaticFactory<CLinearFloat32LUTFunction, IFunction>::Register();
template <> bool TStaticFactory<CConstrainedSplineFloat32LUTFunction, IFunction>::registered =
    TStaticFactory<CConstrainedSplineFloat32LUTFunction, IFunction>::Register();
// A ring made by its factory starts with count 0, so reading a stored table of 5 samples without
// its "count" key fails, since 0 differs from 5.
template <> bool TStaticFactory<CNearestFloat32CircularLUTFunction, IFunction>::registered =
    TStaticFactory<CNearestFloat32CircularLUTFunction, IFunction>::Register();
template <> bool TStaticFactory<CLinearFloat32CircularLUTFunction, IFunction>::registered =
    TStaticFactory<CLinearFloat32CircularLUTFunction, IFunction>::Register();
template <> bool TStaticFactory<CConstrainedSplineFloat32CircularLUTFunction, IFunction>::registered =
    TStaticFactory<CConstrainedSplineFloat32CircularLUTFunction, IFunction>::Register();
// Stays registered so that older data still loads with its own wrapping: over [0, 1] with
// offsetValue 0.25, x = 0.875 gives 1.125, which wraps to 0.125.
template <> bool TStaticFactory<CDeprecatedConstrainedSplineFloat32CircularLUTFunction, IFunction>::registered =
    TStaticFactory<CDeprecatedConstrainedSplineFloat32CircularLUTFunction, IFunction>::Register();
template <> bool TStaticFactory<CNearestFloat64LUTFunction, IFunction>::registered =
    TStaticFactory<CNearestFloat64LUTFunction, IFunction>::Register();
template <> bool TStaticFactory<CLinearFloat64LUTFunction, IFunction>::registered =
    TStaticFactory<CLinearFloat64LUTFunction, IFunction>::Register();
template <> bool TStaticFactory<CConstrainedSplineFloat64LUTFunction, IFunction>::registered =
    TStaticFactory<CConstrainedSplineFloat64LUTFunction, IFunction>::Register();
template <> bool TStaticFactory<CConstrainedSplineFloat64CircularLUTFunction, IFunction>::registered =
    TStaticFactory<CConstrainedSplineFloat64CircularLUTFunction, IFunction>::Register();

} // namespace Runtime
} // namespace Zolva
