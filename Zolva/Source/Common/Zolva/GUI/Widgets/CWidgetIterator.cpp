#include "Zolva/GUI/Widgets/CWidgetIterator.h"

#include "Zolva/GUI/Core/Widgets/IWidget.h"
#include "Zolva/GUI/Mac/NativeViewOperations.h"
#include "Zolva/GUI/Widgets/WrapNativeView.h"

namespace Zolva {
namespace GUI {

namespace {

// The number of subviews of the widget's view (0 without view) and, for a valid index, the subview.
int Subviews(IWidget* widget, int index, NSView*& subview)
{
    return Private::GetSubviews(widget ? widget->GetNativeHandle() : nullptr, index, subview);
}

} // namespace

void CWidgetIterator::Select()
{
    NSView* subview = nullptr;
    Subviews(m_pWidget, m_Index, subview);
    m_pCurrent = subview ? WrapNativeView(subview) : nullptr;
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
    NSView* subview = nullptr;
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
