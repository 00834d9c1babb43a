#include "Zolva/GUI/Widgets/CWidgetIterator.h"

#include "Zolva/GUI/Core/Widgets/IWidget.h"
#include "Zolva/GUI/Mac/AutoreleasePool.h"
#include "Zolva/GUI/Widgets/WrapNativeView.h"

#include <AppKit/NSView.h>
#include <CocoaStandIn/MessageSend.h>

namespace Zolva {
namespace GUI {

namespace {

// The number of subviews of the widget's view (0 without view) and, for a valid index, the subview.
int Subviews(IWidget* widget, int index, id& subview)
{
    subview = nil;
    NSView* view = widget ? widget->GetNativeHandle() : nullptr;
    if (!view)
        return 0;
    Private::CAutoreleasePoolScope pool;
    const id subviews = ObjCSend(view, "subviews");
    const int count = static_cast<int>(ObjCSend<NSUInteger>(subviews, "count"));
    if (index >= 0 && index < count)
        subview = ObjCSend<id, NSUInteger>(subviews, "objectAtIndex:", static_cast<NSUInteger>(index));
    return count;
}

} // namespace

void CWidgetIterator::Select()
{
    id subview = nil;
    Subviews(m_pWidget, m_Index, subview);
    m_pCurrent = subview ? WrapNativeView(static_cast<NSView*>(subview)) : nullptr;
}

void CWidgetIterator::MoveToFirst()
{
    m_Index = 0;
    Select();
}

void CWidgetIterator::MoveToNext()
{
    ++m_Index;
    Select();
}

void CWidgetIterator::MoveToLast()
{
    id subview = nil;
    m_Index = Subviews(m_pWidget, -1, subview) - 1;
    Select();
}

void CWidgetIterator::MoveToPrevious()
{
    --m_Index;
    Select();
}

} // namespace GUI
} // namespace Zolva
