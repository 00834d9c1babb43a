#pragma once

#include "Zolva/GUI/Mac/Events/TOSXNativeArgEvent.h"

namespace Zolva {
namespace GUI {
namespace Private {

// A native message with a BOOL argument (setEnabled: and the like).
class COSXNativeBoolEvent : public TOSXNativeArgEvent<BOOL>
{
public:
    COSXNativeBoolEvent(id receiver, SEL selector, BOOL value) : TOSXNativeArgEvent<BOOL>(receiver, selector, value) {}
};

} // namespace Private
} // namespace GUI
} // namespace Zolva
