/*
 * Holds a filter's input values by kind: parameters as plain doubles, and strings, curves,
 * surfaces and custom properties as reference-counted items, with a list of dirty flags for each
 * kind. Initialize sizes the lists from the filter's input counts, and InitializeWithDefaults then
 * fills them and marks the filled slots dirty. CopyFrom takes over another set together with its
 * flags and shares its items. Lists shrink without giving up capacity, so the resizing code sees
 * to it that a returning slot does not bring back its old content.
 */
#include "Zolva/Audio/DSP/Properties/CFilterProperties.h"

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Core/Ownership/OwnedPtr.h"
#include "Zolva/Core/Core/Ownership/RefCountItem.h"

namespace Zolva {
namespace Audio {
namespace DSP {

namespace {

using Zolva::Core::OwnedPtr;
using Zolva::Core::RefCountItem;

// Resizes an item list without lowering its capacity. Slots at and beyond the count always hold no item, so
// slots that come back into the count are empty.
template <class Values>
void ResizeItems(Values& values, int count)
{
    typename Values::Vector& vector = values.GetVector();
    // Runs only when the list shrinks: going from 3 to 1 empties slots 1 and 2. The storage stays
    // allocated, so an item left there would keep its reference and reappear when the count grows
    // again.
    for (int i = count; i < vector.GetCount(); ++i)
        vector[i] = nullptr;
    vector.Resize(count, false);
}

// The same for a flag list: flags beyond the count are always clear.
void ResizeFlags(CFilterProperties::CDirtyFlags& flags, int count)
{
    auto& vector = flags.GetVector();
    for (int i = count; i < vector.GetCount(); ++i)
        vector[i].ClearDirty();
    vector.Resize(count, false);
}

// Stores a new item made from each descriptor and marks every flag dirty; the list holds the only reference.
template <class Values, class Infos, class MakeItem>
void FillDefaults(Values& values, CFilterProperties::CDirtyFlags& flags, const Infos& infos, MakeItem makeItem)
{
    // Values and flags must already have at least infos.GetCount() slots, which Initialize
    // provides when the filter's input counts match its descriptor lists.
    for (int i = 0; i < infos.GetCount(); ++i)
    {
        auto* item = makeItem(infos.GetItem(i));
        values.SetValue(i, item);
        // SetValue has taken the list's own reference, so this gives up the one from creation;
        // without it the item would never be freed.
        item->Release();
        flags.GetVector()[i].SetDirty();
    }
}

template <class Values, class Source>
void CopyItems(Values& target, const Source& source)
{
    const int count = source.GetCount();
    ResizeItems(target, count);
    // Only the pointers are stored: both lists then refer to the same items, and no string, curve
    // or surface is cloned.
    for (int i = 0; i < count; ++i)
        target.SetValue(i, source.GetValue(i));
}

template <class Values>
void ReleaseAll(Values& values)
{
    for (int i = 0; i < values.GetCount(); ++i)
        values.SetValue(i, nullptr);
}

} // namespace

CFilterProperties::CFilterProperties()
{
}

const Zolva::Containers::IConstValueVector<double>& CFilterProperties::GetParamsValues() const
{
    return m_ParamsValues;
}

const Zolva::Containers::IConstValueVector<StringItem*>& CFilterProperties::GetStringsValues() const
{
    return m_StringsValues;
}

const Zolva::Containers::IConstValueVector<CurveItem*>& CFilterProperties::GetCurvesValues() const
{
    return m_CurvesValues;
}

const Zolva::Containers::IConstValueVector<SurfaceItem*>& CFilterProperties::GetSurfacesValues() const
{
    return m_SurfacesValues;
}

const Zolva::Containers::IConstValueVector<CustomPropertyItem*>& CFilterProperties::GetCustomPropertiesValues() const
{
    return m_CustomPropertiesValues;
}

// The kind indexes the array unchecked and must lie in 0 .. kInputKindsCount - 1.
const Zolva::Containers::IConstVector<Zolva::Core::IDirty>& CFilterProperties::GetDirtyFlags(int kind) const
{
    return m_DirtyFlags[kind];
}

Zolva::Containers::IValueVector<double>& CFilterProperties::GetParamsValues()
{
    return m_ParamsValues;
}

Zolva::Containers::IValueVector<StringItem*>& CFilterProperties::GetStringsValues()
{
    return m_StringsValues;
}

Zolva::Containers::IValueVector<CurveItem*>& CFilterProperties::GetCurvesValues()
{
    return m_CurvesValues;
}

Zolva::Containers::IValueVector<SurfaceItem*>& CFilterProperties::GetSurfacesValues()
{
    return m_SurfacesValues;
}

Zolva::Containers::IValueVector<CustomPropertyItem*>& CFilterProperties::GetCustomPropertiesValues()
{
    return m_CustomPropertiesValues;
}

Zolva::Containers::IVector<Zolva::Core::IDirty>& CFilterProperties::GetDirtyFlags(int kind)
{
    return m_DirtyFlags[kind];
}

// Does not reset: slots below both the old and the new count keep their values and flags. Added
// slots hold 0.0 or no item, with a clear flag.
void CFilterProperties::Initialize(const IFilterInputsInfo& filter)
{
    for (int kind = 0; kind < kInputKindsCount; ++kind)
        ResizeKind(kind, filter.GetInputsCount(kind));
}

void CFilterProperties::InitializeWithDefaults(const IFilterInputsInfo& filter)
{
    Initialize(filter);
    const auto& params = filter.GetInputParamsInfo();
    for (int i = 0; i < params.GetCount(); ++i)
    {
        m_ParamsValues.SetValue(i, params.GetItem(i).GetDefaultValue());
        // A default counts as a change not yet taken up, so IsAnyDirty is true afterwards for a
        // filter with at least one described input.
        m_DirtyFlags[kParamsKind].GetVector()[i].SetDirty();
    }
    FillDefaults(m_StringsValues, m_DirtyFlags[kStringsKind], filter.GetInputStringsInfo(),
                 [](const Zolva::DataModel::Objects::IConstStringInfo& info) {
                     return new RefCountItem<const char*, Zolva::Core::CCharString>(info.GetDefaultValue());
                 });
    FillDefaults(m_CurvesValues, m_DirtyFlags[kCurvesKind], filter.GetInputCurvesInfo(),
                 [](const Zolva::DataModel::Objects::IConstCurveInfo& info) {
                     // The item owns a clone, so the descriptor's default curve is not shared with
                     // the filter's values.
                     return new RefCountItem<const Zolva::Math::IFunction&, OwnedPtr<Zolva::Math::IFunction>>(
                         info.GetDefaultCurve().Clone());
                 });
    FillDefaults(m_SurfacesValues, m_DirtyFlags[kSurfacesKind], filter.GetInputSurfacesInfo(),
                 [](const Zolva::DataModel::Objects::IConstSurfaceInfo& info) {
                     return new RefCountItem<const Zolva::Math::IBinaryFunction&,
                                             OwnedPtr<Zolva::Math::IBinaryFunction>>(info.GetDefaultSurface().Clone());
                 });
    FillDefaults(m_CustomPropertiesValues, m_DirtyFlags[kCustomPropertiesKind], filter.GetInputCustomPropertiesInfo(),
                 [](const Zolva::DataModel::Objects::IConstCustomPropertyInfo& info) {
                     return new RefCountItem<const Zolva::DataModel::Objects::IDynamicPropertyValue&,
                                             OwnedPtr<Zolva::DataModel::Objects::IDynamicPropertyValue>>(
                         info.GetDefaultValue().Clone());
                 });
}

void CFilterProperties::CopyFrom(const IConstFilterProperties& source)
{
    m_ParamsValues.Assign(source.GetParamsValues());
    CopyItems(m_StringsValues, source.GetStringsValues());
    CopyItems(m_CurvesValues, source.GetCurvesValues());
    CopyItems(m_SurfacesValues, source.GetSurfacesValues());
    CopyItems(m_CustomPropertiesValues, source.GetCustomPropertiesValues());
    for (int kind = 0; kind < kInputKindsCount; ++kind)
    {
        const Zolva::Containers::IConstVector<Zolva::Core::IDirty>& flags = source.GetDirtyFlags(kind);
        const int count = flags.GetCount();
        ResizeFlags(m_DirtyFlags[kind], count);
        for (int i = 0; i < count; ++i)
        {
            Zolva::Core::CDirty& flag = m_DirtyFlags[kind].GetVector()[i];
            // Clear flags are copied too, otherwise a flag set here before the copy would stay
            // set.
            if (flags.GetItem(i).IsDirty())
                flag.SetDirty();
            else
                flag.ClearDirty();
        }
    }
}

// Empties the slots but keeps the counts, the parameters and the dirty flags, so readers find null
// items until new ones are stored.
void CFilterProperties::ReleaseItems()
{
    ReleaseAll(m_StringsValues);
    ReleaseAll(m_CurvesValues);
    ReleaseAll(m_SurfacesValues);
    ReleaseAll(m_CustomPropertiesValues);
}

void CFilterProperties::ClearDirtyFlags()
{
    for (CDirtyFlags& flags : m_DirtyFlags)
        for (int i = 0; i < flags.GetCount(); ++i)
            flags.GetVector()[i].ClearDirty();
}

bool CFilterProperties::IsAnyDirty() const
{
    for (int kind = 0; kind < kInputKindsCount; ++kind)
        if (IsKindDirty(*this, kind))
            return true;
    return false;
}

// Works through the interface, so it can answer for another implementation of the properties as
// well as for this class.
bool CFilterProperties::IsKindDirty(const IConstFilterProperties& properties, int kind)
{
    const Zolva::Containers::IConstVector<Zolva::Core::IDirty>& flags = properties.GetDirtyFlags(kind);
    for (int i = 0; i < flags.GetCount(); ++i)
        if (flags.GetItem(i).IsDirty())
            return true;
    return false;
}

void CFilterProperties::ResizeKind(int kind, int count)
{
    // ResizeItems and ResizeFlags start their loops at the count, so a negative one would index
    // below the vector.
    if (count < 0)
        count = 0;
    switch (kind)
    {
    case kParamsKind:
    {
        const int oldCount = m_ParamsValues.GetCount();
        m_ParamsValues.SetCount(count);
        // SetCount does not write added slots. Growing from 2 to 5 stores 0.0 in slots 2, 3 and 4,
        // so values from before an earlier shrink do not return.
        for (int i = oldCount; i < count; ++i)
            m_ParamsValues.SetValue(i, 0.0);
        break;
    }
    case kStringsKind:
        ResizeItems(m_StringsValues, count);
        break;
    case kCurvesKind:
        ResizeItems(m_CurvesValues, count);
        break;
    case kSurfacesKind:
        ResizeItems(m_SurfacesValues, count);
        break;
    // Takes kCustomPropertiesKind and whatever has no case above, so a new kind needs its own
    // case. The kind also indexes m_DirtyFlags below and must be in range.
    default:
        ResizeItems(m_CustomPropertiesValues, count);
        break;
    }
    ResizeFlags(m_DirtyFlags[kind], count);
}

} // namespace DSP
} // namespace Audio
} // namespace Zolva
