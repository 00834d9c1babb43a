#include "Zolva/DataModel/Objects/CaptureObjects/IFormulaSources.h"

#include <unordered_set>

namespace Zolva {
namespace DataModel {
namespace Objects {

bool IFormulaSources::DependsOn(const IFormulaSources& formula) const
{
    std::vector<const IFormulaSources*> pending{this};
    std::unordered_set<const IFormulaSources*> seen{this};
    std::vector<const IFormulaSources*> sources;
    while (!pending.empty())
    {
        const IFormulaSources* current = pending.back();
        pending.pop_back();
        if (current == &formula)
            return true;
        sources.clear();
        current->GetFormulaSources(sources);
        for (const IFormulaSources* source : sources)
        {
            if (source && seen.insert(source).second)
                pending.push_back(source);
        }
    }
    return false;
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
