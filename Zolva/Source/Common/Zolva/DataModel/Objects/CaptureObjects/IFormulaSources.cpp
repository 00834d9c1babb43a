#include "Zolva/DataModel/Objects/CaptureObjects/IFormulaSources.h"

#include <unordered_set>

namespace Zolva {
namespace DataModel {
namespace Objects {

namespace {

typedef std::unordered_set<const IFormulaSources*> Side;

// Takes one object off a side's pending list and adds its neighbours (its sources, or its dependents) to the side;
// true once a neighbour belongs to the other side.
bool Expand(std::vector<const IFormulaSources*>& pending, Side& own, const Side& other, bool sources,
            std::vector<const IFormulaSources*>& neighbours)
{
    const IFormulaSources* current = pending.back();
    pending.pop_back();
    neighbours.clear();
    if (sources)
        current->GetFormulaSources(neighbours);
    else
        current->GetFormulaDependents(neighbours);
    for (const IFormulaSources* neighbour : neighbours)
    {
        if (other.count(neighbour))
            return true;
        if (neighbour && own.insert(neighbour).second)
            pending.push_back(neighbour);
    }
    return false;
}

} // namespace

bool IFormulaSources::DependsOn(const IFormulaSources& formula) const
{
    if (this == &formula)
        return true;
    // The forward side holds what this object reaches through its sources, the backward side what reaches
    // `formula` through its dependents; a path exists once the sides meet.
    Side forward{this};
    Side backward{&formula};
    std::vector<const IFormulaSources*> forwardPending{this};
    std::vector<const IFormulaSources*> backwardPending{&formula};
    std::vector<const IFormulaSources*> neighbours;
    while (!forwardPending.empty() && !backwardPending.empty())
    {
        if (Expand(forwardPending, forward, backward, true, neighbours) ||
            Expand(backwardPending, backward, forward, false, neighbours))
            return true;
    }
    return false;
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
