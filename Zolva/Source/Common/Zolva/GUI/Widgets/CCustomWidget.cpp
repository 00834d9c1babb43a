/*
 * Creates the widget's native view, of a class based on NSView, inside the parent's view.
 */
#include "Zolva/GUI/Widgets/CCustomWidget.h"

#include "Zolva/GUI/Mac/ClassHelpers.h"

namespace Zolva {
namespace GUI {

bool CCustomWidget::CreateNative(IWidget& parent)
{
    return CreateNativeView(parent.GetNativeHandle(), Private::GetClass("NSView"), "CWidget");
}

} // namespace GUI
} // namespace Zolva
