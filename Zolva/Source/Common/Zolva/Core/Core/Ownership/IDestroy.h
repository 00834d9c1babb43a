#pragma once

namespace Zolva {
namespace Core {

// Something its owner only ever destroys. Owners keep heterogeneous helpers (listener registrations, event
// multiplexers, auto-save utilities) as a list of IDestroy pointers and delete them together.
class IDestroy
{
public:
    virtual ~IDestroy() {}
};

} // namespace Core
} // namespace Zolva
