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

    // Whether this formula object is `formula` or depends on it through its bound formula objects. Walks the
    // bindings without recursion, each object once, so its time is linear in the bindings it reaches.
    bool DependsOn(const IFormulaSources& formula) const;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
