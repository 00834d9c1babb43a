/*
 * Presents a slice of another properties object without copying it: each getter hands out a window
 * that reads through to the source's own vector. SetSource binds the value windows and the flag
 * windows, and SetRange narrows one kind at a time. Binding shows every kind whole again, so
 * ranges must be set after it. Values and flags of a kind share one range, which keeps flag i
 * describing value i.
 */
#include "Zolva/Audio/DSP/Properties/CFilterPropertiesAdapter.h"

namespace Zolva {
namespace Audio {
namespace DSP {

namespace {

template <class Window>
void SetWindowRange(Window& window, int offset, int count)
{
    // The offset counts from the start of the source, not of the current window, so a later range
    // replaces an earlier one instead of adding to it.
    window.SetSource(window.GetSource(), offset, count);
}

} // namespace

CFilterPropertiesAdapter::CFilterPropertiesAdapter()
{
}

CFilterPropertiesAdapter::CFilterPropertiesAdapter(const IConstFilterProperties& source)
{
    SetSource(source);
}

const Zolva::Containers::IConstValueVector<double>& CFilterPropertiesAdapter::GetParamsValues() const
{
    return m_ParamsValues;
}

const Zolva::Containers::IConstValueVector<StringItem*>& CFilterPropertiesAdapter::GetStringsValues() const
{
    return m_StringsValues;
}

const Zolva::Containers::IConstValueVector<CurveItem*>& CFilterPropertiesAdapter::GetCurvesValues() const
{
    return m_CurvesValues;
}

const Zolva::Containers::IConstValueVector<SurfaceItem*>& CFilterPropertiesAdapter::GetSurfacesValues() const
{
    return m_SurfacesValues;
}

const Zolva::Containers::IConstValueVector<CustomPropertyItem*>&
CFilterPropertiesAdapter::GetCustomPropertiesValues() const
{
    return m_CustomPropertiesValues;
}

const Zolva::Containers::IConstVector<Zolva::Core::IDirty>& CFilterPropertiesAdapter::GetDirtyFlags(int kind) const
{
    return m_DirtyFlags[kind];
}

void CFilterPropertiesAdapter::SetSource(const IConstFilterProperties& source)
{
    m_ParamsValues.SetSource(&source.GetParamsValues());
    m_StringsValues.SetSource(&source.GetStringsValues());
    m_CurvesValues.SetSource(&source.GetCurvesValues());
    m_SurfacesValues.SetSource(&source.GetSurfacesValues());
    m_CustomPropertiesValues.SetSource(&source.GetCustomPropertiesValues());
    for (int kind = 0; kind < kInputKindsCount; ++kind)
        m_DirtyFlags[kind].SetSource(&source.GetDirtyFlags(kind));
}

void CFilterPropertiesAdapter::SetRange(int kind, int offset, int count)
{
    switch (kind)
    {
    case kParamsKind:
        SetWindowRange(m_ParamsValues, offset, count);
        break;
    case kStringsKind:
        SetWindowRange(m_StringsValues, offset, count);
        break;
    case kCurvesKind:
        SetWindowRange(m_CurvesValues, offset, count);
        break;
    case kSurfacesKind:
        SetWindowRange(m_SurfacesValues, offset, count);
        break;
    // Stands for kCustomPropertiesKind; the kind must already be within 0-4, since it also indexes
    // the flag windows below.
    default:
        SetWindowRange(m_CustomPropertiesValues, offset, count);
        break;
    }
    SetWindowRange(m_DirtyFlags[kind], offset, count);
}

void CFilterPropertiesAdapter::SetChannel(const IFilterInputsInfo& filter, int index)
{
    // For a filter with 3 parameters, index 1 gives the parameters the range (3, 3), the source's
    // inputs 3 to 5.
    filter.ForEachChannelRange(index, [this](int kind, int offset, int count) { SetRange(kind, offset, count); });
}

} // namespace DSP
} // namespace Audio
} // namespace Zolva
