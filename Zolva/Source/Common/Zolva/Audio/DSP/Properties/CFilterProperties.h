#pragma once

#include "Zolva/Audio/DSP/Params/CDynamicParamsValues.h"
#include "Zolva/Audio/DSP/Configuration/IFilterInputsInfo.h"
#include "Zolva/Audio/DSP/Properties/IFilterProperties.h"
#include "Zolva/Core/Containers/ValueVector.h"
#include "Zolva/Core/Core/Flags/CDirty.h"
#include "Zolva/Core/Core/Ownership/RefCountItemPtr.h"
#include "Zolva/Core/CoreUtilities/TDynamicCollection.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// The current value of every declared input of a filter, with one dirty flag per input. Holds one reference on
// every stored item and releases them all with itself. After Initialize every kind has as many values and flags
// as the filter has descriptors of that kind. Sized at initialisation; reading, writing values and flags, copying
// within the capacity and ReleaseItems allocate nothing (the items created by InitializeWithDefaults are the
// exception). Not synchronised.
class CFilterProperties : public virtual IFilterProperties
{
public:
    template <class X>
    using TItemValues = Zolva::Containers::ValueVector<Zolva::Core::IRefCountItem<X>*, Zolva::Core::RefCountItemPtr<X>>;
    typedef Zolva::CoreUtilities::TDynamicCollection<Zolva::Core::CDirty, Zolva::Core::IDirty> CDirtyFlags;

    CFilterProperties();
    CFilterProperties(const CFilterProperties&) = delete;
    CFilterProperties& operator=(const CFilterProperties&) = delete;

    const Zolva::Containers::IConstValueVector<double>& GetParamsValues() const override;
    const Zolva::Containers::IConstValueVector<StringItem*>& GetStringsValues() const override;
    const Zolva::Containers::IConstValueVector<CurveItem*>& GetCurvesValues() const override;
    const Zolva::Containers::IConstValueVector<SurfaceItem*>& GetSurfacesValues() const override;
    const Zolva::Containers::IConstValueVector<CustomPropertyItem*>& GetCustomPropertiesValues() const override;
    const Zolva::Containers::IConstVector<Zolva::Core::IDirty>& GetDirtyFlags(int kind) const override;
    Zolva::Containers::IValueVector<double>& GetParamsValues() override;
    Zolva::Containers::IValueVector<StringItem*>& GetStringsValues() override;
    Zolva::Containers::IValueVector<CurveItem*>& GetCurvesValues() override;
    Zolva::Containers::IValueVector<SurfaceItem*>& GetSurfacesValues() override;
    Zolva::Containers::IValueVector<CustomPropertyItem*>& GetCustomPropertiesValues() override;
    Zolva::Containers::IVector<Zolva::Core::IDirty>& GetDirtyFlags(int kind) override;

    // Sizes every kind to the filter's descriptor count. What lies below the new count stays; new parameter
    // values are 0.0, new item slots null, new flags clear; the capacity only grows.
    void Initialize(const IFilterInputsInfo& filter);
    // Sizes as Initialize, then sets every input to its descriptor's default (a new item holding a copy of the
    // default text, or a clone of the default curve, surface or custom property) and every flag dirty.
    void InitializeWithDefaults(const IFilterInputsInfo& filter);
    // Takes the source's counts, values, items (shared, not copied) and flags. The source may be this object.
    void CopyFrom(const IConstFilterProperties& source);
    // Empties every item slot, releasing the items; counts and parameter values stay.
    void ReleaseItems();
    void ClearDirtyFlags();
    bool IsAnyDirty() const;
    // Whether any flag of that kind is dirty (false for a kind without inputs).
    static bool IsKindDirty(const IConstFilterProperties& properties, int kind);

private:
    void ResizeKind(int kind, int count);

    CDynamicParamsValues m_ParamsValues;
    TItemValues<const char*> m_StringsValues;
    TItemValues<const Zolva::Math::IFunction&> m_CurvesValues;
    TItemValues<const Zolva::Math::IBinaryFunction&> m_SurfacesValues;
    TItemValues<const Zolva::DataModel::Objects::IDynamicPropertyValue&> m_CustomPropertiesValues;
    CDirtyFlags m_DirtyFlags[kInputKindsCount];
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
