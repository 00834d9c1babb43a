#include "DecibelsToGain.h"

#include "Zolva/Core/Core/Interpolation/TLinearInterpolator.h"
#include "Zolva/Core/Core/Interpolation/TLookupTable.h"
#include "Zolva/Math/FunctionsLibrary/ScalarFunctions.h"

namespace PluginsFilters {

namespace {

typedef Zolva::Core::TLookupTable<double, Zolva::Core::TLinearInterpolator<double, double>> CDecibelTable;

double FromdB(double decibels)
{
    return Zolva::Math::FunctionsLibrary::FromdB(decibels);
}

} // namespace

double DecibelsToGain(double decibels)
{
    // Built on the first call whatever the level, so that the first call, which the filter makes while it is set
    // up, is the one that allocates.
    static const CDecibelTable table(1024, &FromdB, -60.0, 60.0);
    // 0 dB falls between two points of the table, where the straight line lies 2.3e-5 above the curve: it is
    // exactly 1, so that a flat setting passes its input unchanged.
    if (decibels == 0.0)
        return 1.0;
    // The table holds not-a-number at its minimum and levels outside the range at its ends.
    return table.GetValue(decibels);
}

} // namespace PluginsFilters
