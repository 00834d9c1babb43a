#pragma once

#include "Zolva/Core/Containers/TConstValueVectorMux.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// The parameter values of two lists read as one, the first's then the second's: how a stereo adapter shows the
// output values of its left and right filters. Owns neither list; indexes are not checked.
class CConstParamsValuesMux : public Zolva::Containers::TConstValueVectorMux<double>
{
public:
    typedef Zolva::Containers::IConstValueVector<double> Values;

    CConstParamsValuesMux(const Values& first, const Values& second)
        : Zolva::Containers::TConstValueVectorMux<double>(&first, &second)
    {
    }

    void SetSources(const Values& first, const Values& second)
    {
        Zolva::Containers::TConstValueVectorMux<double>::SetSources(&first, &second);
    }
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
