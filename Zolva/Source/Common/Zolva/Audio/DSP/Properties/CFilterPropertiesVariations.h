#pragma once

#include "Zolva/Audio/DSP/Properties/CFilterProperties.h"
#include "Zolva/Audio/DSP/Properties/IConstFilterPropertiesVariations.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// The block variations the plug-in core owns: two property sets playing the start and end roles, exchanged at
// every commit, and the five change lists. Per block the owner writes changed inputs into the end set and marks
// them dirty, calls ComputeChanges, processes, then CommitChanges; none of these allocates once Initialize has
// sized everything (with at least one change point). Used by one thread at a time.
class CFilterPropertiesVariations : public virtual IConstFilterPropertiesVariations
{
public:
    typedef Zolva::CoreUtilities::TDynamicCollection<
        CDynamicParamsValues, Zolva::Containers::IConstValueVector<double>,
        Zolva::Containers::IConstVector<Zolva::Containers::IConstValueVector<double>>>
        CChangeList;

    CFilterPropertiesVariations();
    CFilterPropertiesVariations(const CFilterPropertiesVariations&) = delete;
    CFilterPropertiesVariations& operator=(const CFilterPropertiesVariations&) = delete;

    const IConstFilterProperties& GetStartProperties() const override;
    const IConstFilterProperties& GetEndProperties() const override;
    const Zolva::Containers::IConstVector<Zolva::Containers::IConstValueVector<double>>&
    GetChanges(int kind) const override;

    // The sets in their current roles, for the owner to write (the core writes into the end set).
    CFilterProperties& GetWritableStartProperties() { return *m_pStart; }
    CFilterProperties& GetWritableEndProperties() { return *m_pEnd; }

    // Sizes both sets for the filter and reserves `changePoints` change vectors per kind, sized to the kind's
    // input count; the lists are left empty.
    void Initialize(const IFilterInputsInfo& filter, int changePoints);
    // As Initialize, with both sets at the defaults; the start set's flags stay dirty, the end set's are cleared.
    void InitializeWithDefaults(const IFilterInputsInfo& filter, int changePoints);
    // Fills change vector 0 of each kind that has a dirty input in the end set (an empty list otherwise) for a
    // block of `sampleCount` samples (0 gives 0.0 entries).
    void ComputeChanges(int sampleCount);
    // Copies every dirty input of the end set into the start set, exchanges the two sets, clears every flag and
    // empties the change lists.
    void CommitChanges();
    // Copies both sets and the change lists of the source.
    void CopyFrom(const IConstFilterPropertiesVariations& source);
    // Sets the count of the five change lists, keeping their capacity.
    void SetChangePointsCount(int count);
    // Releases the items of both sets.
    void ReleaseItems();

private:
    void ReserveChanges(const IFilterInputsInfo& filter, int changePoints);

    CFilterProperties m_First;
    CFilterProperties m_Second;
    CFilterProperties* m_pStart;
    CFilterProperties* m_pEnd;
    CChangeList m_Changes[kInputKindsCount];
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
