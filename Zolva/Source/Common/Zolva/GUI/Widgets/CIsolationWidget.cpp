/*
 * Creates a container view based on NSView, either under a parent widget or directly under a
 * native view.
 */
#include "Zolva/GUI/Widgets/CIsolationWidget.h"

#include "Zolva/GUI/Mac/ClassHelpers.h"

namespace Zolva {
namespace GUI {

bool CIsolationWidget::CreateNative(IWidget& parent)
{
    return Create(parent.GetNativeHandle());
}

bool CIsolationWidget::Create(NSView* parentView)
{
    return CreateNativeView(parentView, Private::GetClass("NSView"), "CWidget");
}

} // namespace GUI
} // namespace Zolva
