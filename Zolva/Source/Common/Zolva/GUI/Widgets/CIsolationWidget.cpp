#include "Zolva/GUI/Widgets/CIsolationWidget.h"

#include <AppKit/NSView.h>

namespace Zolva {
namespace GUI {

bool CIsolationWidget::CreateNative(IWidget& parent)
{
    return Create(parent.GetNativeHandle());
}

bool CIsolationWidget::Create(NSView* parentView)
{
    return CreateNativeView(parentView, objc_getClass("NSView"), "CWidget");
}

} // namespace GUI
} // namespace Zolva
