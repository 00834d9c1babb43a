#pragma once

namespace Zolva {
namespace GUI {

// A framework object that has adopted a native object it did not create (a foreign view or window) by switching
// the native object's class. Detach gives the native object its prior class back and lets go of it; the adapter
// stays alive without native object.
class IObjectAdapter
{
public:
    virtual void Detach() = 0;
    virtual ~IObjectAdapter() {}
};

} // namespace GUI
} // namespace Zolva
