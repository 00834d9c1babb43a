#include "Zolva/GUI/Widgets/CScrollablePane.h"

#include "Zolva/GUI/Mac/ActionTargets.h"

#include <AppKit/NSScrollView.h>
#include <CocoaStandIn/MessageSend.h>

namespace Zolva {
namespace GUI {
namespace Widgets {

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
    if (!CreateNativeView(parent.GetNativeHandle(), objc_getClass("NSScrollView"), "CScrollablePane"))
        return false;
    const id scrollView = m_pView;
    const id document = ObjCSend(ObjCSend(scrollView, "documentView"), "retain");
    // A flipped clip view, so the content is laid out from the top.
    const id clip = ObjCSend(scrollView, "contentView");
    const NSRect frame = clip ? ObjCSend<NSRect>(clip, "frame") : NSMakeRect(0, 0, 0, 0);
    const Class flipped = GUI::Private::GetFlippedClass(clip ? object_getClass(clip) : Nil);
    if (flipped)
    {
        const id newClip = ObjCSend<id, NSRect>(ObjCSend(flipped, "alloc"), "initWithFrame:", frame);
        ObjCSend<void, id>(scrollView, "setContentView:", newClip);
        ObjCSend<void>(newClip, "release");
    }
    ObjCSend<void, id>(scrollView, "setDocumentView:", document);
    ObjCSend<void>(document, "release");
    ObjCSend<void, BOOL>(scrollView, "setAutohidesScrollers:", YES);
    ObjCSend<void, CGFloat>(scrollView, "setVerticalLineScroll:", m_VerticalLineScroll);
    ObjCSend<void, CGFloat>(scrollView, "setHorizontalLineScroll:", m_HorizontalLineScroll);
    return true;
}

void CScrollablePane::SetContent(IWidget* content, bool owned)
{
    m_Content.Set(content, owned);
    if (m_pView)
        ObjCSend<void, id>(m_pView, "setDocumentView:", content ? content->GetNativeHandle() : nil);
}

void CScrollablePane::SetVerticalLineScroll(int pixels)
{
    m_VerticalLineScroll = pixels;
    if (m_pView)
        ObjCSend<void, CGFloat>(m_pView, "setVerticalLineScroll:", pixels);
}

void CScrollablePane::SetHorizontalLineScroll(int pixels)
{
    m_HorizontalLineScroll = pixels;
    if (m_pView)
        ObjCSend<void, CGFloat>(m_pView, "setHorizontalLineScroll:", pixels);
}

void CScrollablePane::SetVerticalScroller(bool has)
{
    ObjCSend<void, BOOL>(m_pView, "setHasVerticalScroller:", has ? YES : NO);
}

bool CScrollablePane::HasVerticalScroller() const
{
    return ObjCSend<BOOL>(m_pView, "hasVerticalScroller") != NO;
}

void CScrollablePane::SetHorizontalScroller(bool has)
{
    ObjCSend<void, BOOL>(m_pView, "setHasHorizontalScroller:", has ? YES : NO);
}

bool CScrollablePane::HasHorizontalScroller() const
{
    return ObjCSend<BOOL>(m_pView, "hasHorizontalScroller") != NO;
}

} // namespace Widgets
} // namespace GUI
} // namespace Zolva
