#pragma once

#include "Zolva/Math/LookupTables/TCircularLUTFunction.h"
#include "Zolva/Math/LookupTables/TDeprecatedCircularLUTFunction.h"
#include "Zolva/Math/LookupTables/TLUTFunction.h"

namespace Zolva {
namespace Math {

// The lookup-table function classes that exist: each is registered under IFunction with a class id and a type name
// of its own (LUTFunctionClasses.cpp), so saved presets, states and clipboard data can name it. No other
// combination of table type and function template is registered.
typedef Zolva::Core::TLookupTable<float, Zolva::Core::TNearestInterpolator<float, float>> CNearestFloat32LookupTable;
typedef Zolva::Core::TLookupTable<float, Zolva::Core::TLinearInterpolator<float, float>> CLinearFloat32LookupTable;
typedef Zolva::Core::TLookupTable<float, Zolva::Core::TConstrainedSplineInterpolator<float, float>>
    CConstrainedSplineFloat32LookupTable;
typedef Zolva::Core::TLookupTable<double, Zolva::Core::TNearestInterpolator<double, double>>
    CNearestFloat64LookupTable;
typedef Zolva::Core::TLookupTable<double, Zolva::Core::TLinearInterpolator<double, double>> CLinearFloat64LookupTable;
typedef Zolva::Core::TLookupTable<double, Zolva::Core::TConstrainedSplineInterpolator<double, double>>
    CConstrainedSplineFloat64LookupTable;

typedef TLUTFunction<CNearestFloat32LookupTable> CNearestFloat32LUTFunction;
typedef TLUTFunction<CLinearFloat32LookupTable> CLinearFloat32LUTFunction;
typedef TLUTFunction<CConstrainedSplineFloat32LookupTable> CConstrainedSplineFloat32LUTFunction;
typedef TCircularLUTFunction<CNearestFloat32LookupTable> CNearestFloat32CircularLUTFunction;
typedef TCircularLUTFunction<CLinearFloat32LookupTable> CLinearFloat32CircularLUTFunction;
typedef TCircularLUTFunction<CConstrainedSplineFloat32LookupTable> CConstrainedSplineFloat32CircularLUTFunction;
typedef TDeprecatedCircularLUTFunction<CConstrainedSplineFloat32LookupTable>
    CDeprecatedConstrainedSplineFloat32CircularLUTFunction;
typedef TLUTFunction<CNearestFloat64LookupTable> CNearestFloat64LUTFunction;
typedef TLUTFunction<CLinearFloat64LookupTable> CLinearFloat64LUTFunction;
typedef TLUTFunction<CConstrainedSplineFloat64LookupTable> CConstrainedSplineFloat64LUTFunction;
typedef TCircularLUTFunction<CConstrainedSplineFloat64LookupTable> CConstrainedSplineFloat64CircularLUTFunction;

} // namespace Math
} // namespace Zolva
