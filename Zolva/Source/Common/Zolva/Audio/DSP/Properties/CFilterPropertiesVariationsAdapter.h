#pragma once

#include "Zolva/Audio/DSP/Properties/CFilterPropertiesAdapter.h"
#include "Zolva/Audio/DSP/Properties/IConstFilterPropertiesVariations.h"
#include "Zolva/Core/CoreUtilities/TDynamicCollection.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// A window onto another variations object: the start and end sets through property windows and each change
// vector through a value window with the kind's range. A windowed kind drops its trailing change vectors that are
// all zero inside the window, so an inner filter whose inputs did not change sees an empty list. Owns nothing but
// its windows; the source must outlive its use. SetVariations, SetRange and SetChannel run per block and allocate
// nothing once SetChangePointsCount has reserved the lists.
class CFilterPropertiesVariationsAdapter : public virtual IConstFilterPropertiesVariations
{
public:
    typedef Zolva::CoreUtilities::TDynamicCollection<
        Zolva::Containers::TConstValueVectorAdapter<double>, Zolva::Containers::IConstValueVector<double>,
        Zolva::Containers::IConstVector<Zolva::Containers::IConstValueVector<double>>>
        CChangeWindows;

    // Unbound: no sets, empty lists until SetVariations.
    CFilterPropertiesVariationsAdapter();
    explicit CFilterPropertiesVariationsAdapter(const IConstFilterPropertiesVariations& source);
    CFilterPropertiesVariationsAdapter(const CFilterPropertiesVariationsAdapter&) = delete;
    CFilterPropertiesVariationsAdapter& operator=(const CFilterPropertiesVariationsAdapter&) = delete;

    const IConstFilterProperties& GetStartProperties() const override;
    const IConstFilterProperties& GetEndProperties() const override;
    const Zolva::Containers::IConstVector<Zolva::Containers::IConstValueVector<double>>&
    GetChanges(int kind) const override;

    // Binds to the source and shows every kind whole.
    void SetVariations(const IConstFilterPropertiesVariations& source);
    // The range of one kind for the sets and the change vectors; see the class comment for the trimming.
    void SetRange(int kind, int offset, int count);
    // For each kind the filter's count of inputs from index * count.
    void SetChannel(const IFilterInputsInfo& filter, int index);
    // Resizes the five lists (shrinking allowed): reserves room for the source's change points.
    void SetChangePointsCount(int count);

private:
    CFilterPropertiesAdapter m_Start;
    CFilterPropertiesAdapter m_End;
    CChangeWindows m_Changes[kInputKindsCount];
    const IConstFilterPropertiesVariations* m_pSource;
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
