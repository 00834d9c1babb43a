#pragma once

#include "Zolva/Core/Core/Geometry/C2DSize.h"
#include "Zolva/Core/Core/Events/IEventProvider.h"

namespace Zolva {
namespace Graphics {

// The readable size of a drawer, a layout cell or a GUI object, and the event notified after it changed.
class IConst2DSize
{
public:
    virtual Core::C2DSize GetSize() const = 0;
    virtual Core::IEventProvider& GetSizeEvent() = 0;
    virtual ~IConst2DSize() {}
};

} // namespace Graphics
} // namespace Zolva
