#include "Zolva/DataModel/Objects/CaptureObjects/IFormulaSources.h"

#include <unordered_set>

namespace Zolva {
namespace DataModel {
namespace Objects {

bool IFormulaSources::DependsOn(const IFormulaSources& formula) const
{
    if (this == &formula)
        return true;
    // The forward side holds what this object reaches through its sources, the backward side what reaches
    // `formula` through its dependents; a path exists once the sides meet.
    std::unordered_set<const IFormulaSources*> forward{this};
    std::unordered_set<const IFormulaSources*> backward{&formula};
    std::vector<const IFormulaSources*> forwardPending{this};
    std::vector<const IFormulaSources*> backwardPending{&formula};
    std::vector<const IFormulaSources*> next;
    while (!forwardPending.empty() && !backwardPending.empty())
    {
        const IFormulaSources* current = forwardPending.back();
        forwardPending.pop_back();
        next.clear();
        current->GetFormulaSources(next);
        for (const IFormulaSources* source : next)
        {
            if (backward.count(source))
                return true;
            if (source && forward.insert(source).second)
                forwardPending.push_back(source);
        }
        current = backwardPending.back();
        backwardPending.pop_back();
        next.clear();
        current->GetFormulaDependents(next);
        for (const IFormulaSources* dependent : next)
        {
            if (forward.count(dependent))
                return true;
            if (dependent && backward.insert(dependent).second)
                backwardPending.push_back(dependent);
        }
    }
    return false;
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
