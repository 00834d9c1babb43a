#pragma once

#include "Zolva/Audio/DSP/Properties/IConstFilterProperties.h"
#include "Zolva/Audio/DSP/Configuration/IFilterInputsInfo.h"
#include "Zolva/Core/Containers/TConstValueVectorAdapter.h"
#include "Zolva/Core/Containers/TConstVectorAdapter.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// A window onto another properties object: per kind one range (offset, count; count -1 = the whole source) that
// applies to the values and the dirty flags alike. How a stereo or mid/side adapter shows an inner filter only its
// own part of the outer inputs. Owns nothing; the source must outlive its use. Rebinding and setting ranges
// allocate nothing, so they run per block.
class CFilterPropertiesAdapter : public virtual IConstFilterProperties
{
public:
    // Unbound: every kind empty until SetSource.
    CFilterPropertiesAdapter();
    explicit CFilterPropertiesAdapter(const IConstFilterProperties& source);

    const Zolva::Containers::IConstValueVector<double>& GetParamsValues() const override;
    const Zolva::Containers::IConstValueVector<StringItem*>& GetStringsValues() const override;
    const Zolva::Containers::IConstValueVector<CurveItem*>& GetCurvesValues() const override;
    const Zolva::Containers::IConstValueVector<SurfaceItem*>& GetSurfacesValues() const override;
    const Zolva::Containers::IConstValueVector<CustomPropertyItem*>& GetCustomPropertiesValues() const override;
    const Zolva::Containers::IConstVector<Zolva::Core::IDirty>& GetDirtyFlags(int kind) const override;

    // Binds every window to the source and shows every kind whole.
    void SetSource(const IConstFilterProperties& source);
    // The range of one kind (0-4, not checked) for its values and flags.
    void SetRange(int kind, int offset, int count);
    // Channel `index` of a doubled input set: for each kind the filter's count of inputs from index * count.
    void SetChannel(const IFilterInputsInfo& filter, int index);

private:
    template <class T>
    using TWindow = Zolva::Containers::TConstValueVectorAdapter<T>;

    TWindow<double> m_ParamsValues;
    TWindow<StringItem*> m_StringsValues;
    TWindow<CurveItem*> m_CurvesValues;
    TWindow<SurfaceItem*> m_SurfacesValues;
    TWindow<CustomPropertyItem*> m_CustomPropertiesValues;
    Zolva::Containers::TConstVectorAdapter<Zolva::Core::IDirty, Zolva::Core::IDirty> m_DirtyFlags[kInputKindsCount];
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
