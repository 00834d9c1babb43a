/*
 * Looks for a widget already bound to the view before creating an adapter, so repeated calls need
 * not create another.
 */
#include "Zolva/GUI/Widgets/WrapNativeView.h"

#include "Zolva/GUI/Mac/NativeHandles.h"
#include "Zolva/GUI/Mac/NativeLinks.h"
#include "Zolva/GUI/Widgets/CWidgetAdapter.h"

namespace Zolva {
namespace GUI {

IWidget* WrapNativeView(NSView* view)
{
    if (!view)
        return nullptr;
    if (IWidget* widget = Private::WidgetFromNativeView(view))
        return widget;
    return new CWidgetAdapter(view);
}

} // namespace GUI
} // namespace Zolva
