#pragma once

namespace Zolva {
namespace AppEngine {

// Offered by a registered action that can give back one of the objects it found while it stays connected to the
// rest: the model calls it when an id the action found leaves the model (a collection item withdrawing its
// objects), before the object goes. An action without it is disconnected as a whole then. Used on the thread of
// its model.
class ICustomActionRelease
{
public:
    // Forgets every object found under the id; nothing when it found none.
    virtual void ReleaseObject(const char* id) = 0;
    virtual ~ICustomActionRelease() {}
};

} // namespace AppEngine
} // namespace Zolva
