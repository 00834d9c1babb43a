/*
 * Shows part of another variations object by pointing windows at it. SetVariations binds the two
 * sets and the source, and SetRange builds the change windows of a kind from the source's list as
 * it stands at that moment. SetVariations must therefore run again once the source has recomputed
 * its changes or exchanged its sets. It also resets every range, so SetRange and SetChannel come
 * after it.
 */
#include "Zolva/Audio/DSP/Properties/CFilterPropertiesVariationsAdapter.h"

namespace Zolva {
namespace Audio {
namespace DSP {

namespace {

// Whether every value of the window compares equal to 0.0 (a NaN does; an empty window is all zero).
bool IsAllZero(const Zolva::Containers::IConstValueVector<double>& values)
{
    for (int i = 0; i < values.GetCount(); ++i)
    {
        const double value = values.GetValue(i);
        if (value < 0.0 || value > 0.0)
            return false;
    }
    return true;
}

} // namespace

CFilterPropertiesVariationsAdapter::CFilterPropertiesVariationsAdapter() : m_pSource(nullptr)
{
}

CFilterPropertiesVariationsAdapter::CFilterPropertiesVariationsAdapter(const IConstFilterPropertiesVariations& source)
    : m_pSource(nullptr)
{
    SetVariations(source);
}

const IConstFilterProperties& CFilterPropertiesVariationsAdapter::GetStartProperties() const
{
    return m_Start;
}

const IConstFilterProperties& CFilterPropertiesVariationsAdapter::GetEndProperties() const
{
    return m_End;
}

const Zolva::Containers::IConstVector<Zolva::Containers::IConstValueVector<double>>&
CFilterPropertiesVariationsAdapter::GetChanges(int kind) const
{
    return m_Changes[kind];
}

void CFilterPropertiesVariationsAdapter::SetVariations(const IConstFilterPropertiesVariations& source)
{
    m_Start.SetSource(source.GetStartProperties());
    m_End.SetSource(source.GetEndProperties());
    m_pSource = &source;
    // Needs m_pSource set first, since SetRange fetches the source's change lists through it.
    for (int kind = 0; kind < kInputKindsCount; ++kind)
        SetRange(kind, 0, -1);
}

void CFilterPropertiesVariationsAdapter::SetRange(int kind, int offset, int count)
{
    m_Start.SetRange(kind, offset, count);
    m_End.SetRange(kind, offset, count);
    auto& windows = m_Changes[kind].GetVector();
    if (!m_pSource)
    {
        windows.Resize(0, false);
        return;
    }
    const Zolva::Containers::IConstVector<Zolva::Containers::IConstValueVector<double>>& changes =
        m_pSource->GetChanges(kind);
    int kept = changes.GetCount();
    windows.Resize(kept, false);
    // Offset 0 with count -1 means the whole source, which keeps its full list, zero vectors
    // included.
    const bool isWindow = offset != 0 || count != -1;
    bool trimming = isWindow;
    for (int entry = windows.GetCount() - 1; entry >= 0; --entry)
    {
        Zolva::Containers::TConstValueVectorAdapter<double>& window = windows[entry];
        if (isWindow)
            window.SetSource(&changes.GetItem(entry), offset, count);
        else
            window.SetSource(&changes.GetItem(entry), 0, -1);
        // The loop goes on after trimming ends because the earlier entries still need their
        // windows. If three vectors hold only 0, some 0.5 and only 0 inside the window, the last
        // is dropped and two stay; the leading zero vector keeps its place.
        if (!trimming)
            continue;
        if (IsAllZero(window))
            --kept;
        else
            trimming = false;
    }
    windows.Resize(kept, false);
}

void CFilterPropertiesVariationsAdapter::SetChannel(const IFilterInputsInfo& filter, int index)
{
    filter.ForEachChannelRange(index, [this](int kind, int offset, int count) { SetRange(kind, offset, count); });
}

void CFilterPropertiesVariationsAdapter::SetChangePointsCount(int count)
{
    // Entries added here have no source until SetRange binds them, so reserve before binding.
    for (CChangeWindows& windows : m_Changes)
        windows.GetVector().Resize(count > 0 ? count : 0, true);
}

} // namespace DSP
} // namespace Audio
} // namespace Zolva
