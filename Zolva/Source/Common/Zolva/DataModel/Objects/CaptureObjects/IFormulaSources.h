#pragma once

#include <vector>

namespace Zolva {
namespace DataModel {
namespace Objects {

// The face of a formula object that tells which formula objects it is bound to, so that a binding that would
// close a cycle among formula objects (a = b + in, b = a + 1) can be found and refused before it is made: a
// formula object notifies every change of a bound object without comparing values, so a cycle would keep
// pushing values around it. Used on the thread that owns the formula objects.
class IFormulaSources
{
public:
    virtual ~IFormulaSources() {}
    // Appends the objects bound to the formula's names that are formula objects themselves (each once per name).
    virtual void GetFormulaSources(std::vector<const IFormulaSources*>& sources) const = 0;
    // Appends the formula objects that have a name bound to this one (each once per binding).
    virtual void GetFormulaDependents(std::vector<const IFormulaSources*>& dependents) const = 0;
    // Called by a formula object that binds one of its names to this one, and when it lets go of that binding.
    virtual void AddFormulaDependent(const IFormulaSources& dependent) = 0;
    virtual void RemoveFormulaDependent(const IFormulaSources& dependent) = 0;

    // Whether this formula object is `formula` or depends on it through its bound formula objects. Searches from
    // both ends at once (the sources of this object, the dependents of `formula`), without recursion and each
    // object once, and stops when either side has nothing left: a chain bound in either order answers at once.
    bool DependsOn(const IFormulaSources& formula) const;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
