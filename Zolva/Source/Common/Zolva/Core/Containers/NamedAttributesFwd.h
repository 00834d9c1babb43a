#pragma once

// The named-attribute sets declared for headers that pass them only by pointer or reference; their definitions
// are in IConstNamedAttributes.h, INamedAttributes.h and CNamedAttributes.h.
namespace Zolva {
namespace Containers {

class IConstNamedAttributes;
class INamedAttributes;
class CNamedAttributes;

} // namespace Containers
} // namespace Zolva
