/*
 * Drives one native scroll view by handing m_pView to free functions, with little state of its
 * own. The two line scrolls are kept in members, so CreateNative can apply them to a view that is
 * made later. The scroller switches and the document view are passed on at the moment of the call,
 * so they belong after creation.
 */
#include "Zolva/GUI/Widgets/CScrollablePane.h"

#include "Zolva/GUI/Mac/NativeScrollViews.h"

namespace Zolva {
namespace GUI {
namespace Widgets {

// The qualified calls name CWidget's own targets. The pane's overrides return the pane itself, and
// forwarding to those would call back into the pane without end.
CScrollablePane::CScrollablePane()
    : CMouseTarget(&CWidget::GetMouseTarget()), CKeyboardTarget(&CWidget::GetKeyboardTarget()),
      m_HorizontalLineScroll(1), m_VerticalLineScroll(1), m_Content(nullptr, false)
{
}

CScrollablePane::~CScrollablePane()
{
    m_Content.Set(nullptr, false); // deletes owned content
}

bool CScrollablePane::CreateNative(IWidget& parent)
{
    if (!CreateNativeView(parent.GetNativeHandle(), Private::GetScrollViewClass(), "CScrollablePane"))
        return false;
    Private::SetUpScrollView(m_pView, m_HorizontalLineScroll, m_VerticalLineScroll);
    return true;
}

void CScrollablePane::SetContent(IWidget* content, bool owned)
{
    m_Content.Set(content, owned);
    Private::SetScrollViewDocument(m_pView, content ? content->GetNativeHandle() : nullptr);
}

void CScrollablePane::SetVerticalLineScroll(int pixels)
{
    m_VerticalLineScroll = pixels;
    // The flag picks the axis: true is vertical, false horizontal.
    Private::SetScrollViewLineScroll(m_pView, true, pixels);
}

void CScrollablePane::SetHorizontalLineScroll(int pixels)
{
    m_HorizontalLineScroll = pixels;
    Private::SetScrollViewLineScroll(m_pView, false, pixels);
}

void CScrollablePane::SetVerticalScroller(bool has)
{
    Private::SetScrollViewHasScroller(m_pView, true, has);
}

bool CScrollablePane::HasVerticalScroller() const
{
    return Private::ScrollViewHasScroller(m_pView, true);
}

void CScrollablePane::SetHorizontalScroller(bool has)
{
    Private::SetScrollViewHasScroller(m_pView, false, has);
}

bool CScrollablePane::HasHorizontalScroller() const
{
    return Private::ScrollViewHasScroller(m_pView, false);
}

} // namespace Widgets
} // namespace GUI
} // namespace Zolva
