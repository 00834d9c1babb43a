/*
 * Turns the difference between two sets of input values into change vectors for one block, then
 * rolls the sets forward. ComputeChanges reads the end set's dirty flags to decide which inputs
 * moved, and CommitChanges uses the same flags to bring the start set up to date, so the flags
 * must stay untouched between the two calls. m_pStart and m_pEnd point at the two member sets, one
 * each, and only a commit exchanges them. A reference to a set taken before a commit therefore
 * names the opposite role after it.
 */
#include "Zolva/Audio/DSP/Properties/CFilterPropertiesVariations.h"

namespace Zolva {
namespace Audio {
namespace DSP {

namespace {

// Writes into `changes` the entry of each input of one kind: changeOf(i) when its end flag is dirty, else 0.0;
// answers whether any flag was dirty.
template <class ChangeOf>
bool WriteChanges(CDynamicParamsValues& changes, const Zolva::Containers::IConstVector<Zolva::Core::IDirty>& dirty,
                  ChangeOf changeOf)
{
    bool anyDirty = false;
    for (int i = 0; i < dirty.GetCount(); ++i)
    {
        // Every entry is written, for clean inputs too, because the vector is reused and may still
        // hold the increments of an earlier block.
        const bool isDirty = dirty.GetItem(i).IsDirty();
        anyDirty = anyDirty || isDirty;
        changes.SetValue(i, isDirty ? changeOf(i) : 0.0);
    }
    return anyDirty;
}

// Copies the inputs of one kind whose end flag is dirty from the end values into the start values.
template <class Value>
void CommitKind(Zolva::Containers::IValueVector<Value>& start, const Zolva::Containers::IConstValueVector<Value>& end,
                const Zolva::Containers::IConstVector<Zolva::Core::IDirty>& dirty)
{
    // For the item kinds, storing adds a reference, so both sets then share one item instead of
    // holding clones.
    for (int i = 0; i < start.GetCount(); ++i)
        if (dirty.GetItem(i).IsDirty())
            start.SetValue(i, end.GetValue(i));
}

} // namespace

CFilterPropertiesVariations::CFilterPropertiesVariations() : m_pStart(&m_First), m_pEnd(&m_Second)
{
}

const IConstFilterProperties& CFilterPropertiesVariations::GetStartProperties() const
{
    return *m_pStart;
}

const IConstFilterProperties& CFilterPropertiesVariations::GetEndProperties() const
{
    return *m_pEnd;
}

const Zolva::Containers::IConstVector<Zolva::Containers::IConstValueVector<double>>&
CFilterPropertiesVariations::GetChanges(int kind) const
{
    return m_Changes[kind];
}

void CFilterPropertiesVariations::Initialize(const IFilterInputsInfo& filter, int changePoints)
{
    m_First.Initialize(filter);
    m_Second.Initialize(filter);
    ReserveChanges(filter, changePoints);
}

void CFilterPropertiesVariations::InitializeWithDefaults(const IFilterInputsInfo& filter, int changePoints)
{
    m_First.InitializeWithDefaults(filter);
    m_Second.InitializeWithDefaults(filter);
    // The defaults mark every input dirty; with the end set's flags cleared, ComputeChanges
    // reports nothing until the owner writes an input and flags it.
    m_pEnd->ClearDirtyFlags();
    ReserveChanges(filter, changePoints);
}

void CFilterPropertiesVariations::ComputeChanges(int sampleCount)
{
    // With 4 samples the factor is 0.25: a dirty parameter going from 2.0 to 5.0 gets 0.75 per
    // sample, a dirty curve just 0.25.
    const double inverse = sampleCount == 0 ? 0.0 : 1.0 / sampleCount;
    const CFilterProperties& start = *m_pStart;
    const CFilterProperties& end = *m_pEnd;
    for (int kind = 0; kind < kInputKindsCount; ++kind)
    {
        auto& list = m_Changes[kind].GetVector();
        list.Resize(1, false);
        const Zolva::Containers::IConstVector<Zolva::Core::IDirty>& dirty = end.GetDirtyFlags(kind);
        if (list[0].GetCount() < dirty.GetCount())
            list[0].SetCount(dirty.GetCount()); // only without an earlier Initialize: never writes out of bounds
        const bool anyDirty =
            kind == kParamsKind
                ? WriteChanges(list[0], dirty,
                               [&](int i) {
                                   return (end.GetParamsValues().GetValue(i) - start.GetParamsValues().GetValue(i)) *
                                          inverse;
                               })
                : WriteChanges(list[0], dirty, [inverse](int) { return inverse; });
        // Decided by the flags, not by the entries: a dirty parameter whose start and end values
        // are equal still keeps its vector of zeros.
        if (!anyDirty)
            list.Resize(0, false);
    }
}

void CFilterPropertiesVariations::CommitChanges()
{
    CFilterProperties& start = *m_pStart;
    const CFilterProperties& end = *m_pEnd;
    // Must come before the exchange, while the end set still holds the newest values: the present
    // start set becomes the next end set. An input written without its flag is skipped here, so
    // the next end set would still hold its older value.
    CommitKind(start.GetParamsValues(), end.GetParamsValues(), end.GetDirtyFlags(kParamsKind));
    CommitKind(start.GetStringsValues(), end.GetStringsValues(), end.GetDirtyFlags(kStringsKind));
    CommitKind(start.GetCurvesValues(), end.GetCurvesValues(), end.GetDirtyFlags(kCurvesKind));
    CommitKind(start.GetSurfacesValues(), end.GetSurfacesValues(), end.GetDirtyFlags(kSurfacesKind));
    CommitKind(start.GetCustomPropertiesValues(), end.GetCustomPropertiesValues(),
               end.GetDirtyFlags(kCustomPropertiesKind));
    // Exchanging the pointers makes the newest values the start of the next block without copying
    // a whole set.
    CFilterProperties* newest = m_pEnd;
    m_pEnd = m_pStart;
    m_pStart = newest;
    m_pStart->ClearDirtyFlags();
    m_pEnd->ClearDirtyFlags();
    for (CChangeList& list : m_Changes)
        list.GetVector().Resize(0, false);
}

void CFilterPropertiesVariations::CopyFrom(const IConstFilterPropertiesVariations& source)
{
    if (&source == this)
        return;
    // Copied by role, not by member, so it does not matter which of the two member sets plays the
    // start on either side.
    m_pStart->CopyFrom(source.GetStartProperties());
    m_pEnd->CopyFrom(source.GetEndProperties());
    for (int kind = 0; kind < kInputKindsCount; ++kind)
    {
        const Zolva::Containers::IConstVector<Zolva::Containers::IConstValueVector<double>>& changes =
            source.GetChanges(kind);
        auto& list = m_Changes[kind].GetVector();
        list.Resize(changes.GetCount(), false);
        for (int i = 0; i < changes.GetCount(); ++i)
            list[i].Assign(changes.GetItem(i));
    }
}

void CFilterPropertiesVariations::SetChangePointsCount(int count)
{
    for (CChangeList& list : m_Changes)
        list.GetVector().Resize(count, false);
}

void CFilterPropertiesVariations::ReleaseItems()
{
    // After a commit both sets can hold the same item, so emptying just one would leave a
    // reference standing.
    m_First.ReleaseItems();
    m_Second.ReleaseItems();
}

void CFilterPropertiesVariations::ReserveChanges(const IFilterInputsInfo& filter, int changePoints)
{
    if (changePoints < 0)
        changePoints = 0;
    for (int kind = 0; kind < kInputKindsCount; ++kind)
    {
        auto& list = m_Changes[kind].GetVector();
        // Grown to full length first so that each vector can be sized, then cut to 0 so that the
        // list reads as empty but keeps its room. For 2 change points and 3 parameters that makes
        // two vectors of 3 entries.
        list.Resize(changePoints, false);
        const int inputs = filter.GetInputsCount(kind);
        for (int point = 0; point < changePoints; ++point)
            list[point].SetCount(inputs);
        list.Resize(0, false);
    }
}

} // namespace DSP
} // namespace Audio
} // namespace Zolva
