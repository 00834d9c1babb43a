#pragma once

#include "Zolva/GUI/Mac/Events/TOSXNativeArgEvent.h"

#include <Foundation/NSGeometry.h>

namespace Zolva {
namespace GUI {
namespace Private {

// drawRect:; GetArgument answers the NSRect.
class COSXNativeDrawEvent : public TOSXNativeArgEvent<NSRect>
{
public:
    COSXNativeDrawEvent(id receiver, SEL selector, NSRect rect) : TOSXNativeArgEvent<NSRect>(receiver, selector, rect) {}
    const void* GetArgument() const override { return &GetArgumentValue(); }
};

} // namespace Private
} // namespace GUI
} // namespace Zolva
