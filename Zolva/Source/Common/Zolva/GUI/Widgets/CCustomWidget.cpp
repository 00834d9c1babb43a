#include "Zolva/GUI/Widgets/CCustomWidget.h"

#include <AppKit/NSView.h>

namespace Zolva {
namespace GUI {

bool CCustomWidget::CreateNative(IWidget& parent)
{
    return CreateNativeView(parent.GetNativeHandle(), objc_getClass("NSView"), "CWidget");
}

} // namespace GUI
} // namespace Zolva
