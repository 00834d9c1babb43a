#include "Zolva/GUI/Widgets/CTooltipBase.h"

#include "Zolva/GUI/Core/Widgets/IWidget.h"
#include "Zolva/GUI/Core/Windows/IWindow.h"
#include "Zolva/GUI/LightWidgets/ILightWidget.h"
#include "Zolva/GUI/LightWidgets/LightWidgetFunctions.h"
#include "Zolva/GUI/Mac/AutoreleasePool.h"
#include "Zolva/GUI/Mac/ClassHelpers.h"
#include "Zolva/GUI/Mac/NSConversions.h"
#include "Zolva/GUI/Mac/NativeCoordinates.h"
#include "Zolva/Graphics/Drawing/I2DGraphics.h"
#include "Zolva/Graphics/Fonts/CFont.h"
#include "Zolva/Graphics/Fonts/CFontDescription.h"

#include <AppKit/AppKit.h>
#include <CocoaStandIn/MessageSend.h>

namespace Zolva {
namespace GUI {
namespace Widgets {

using namespace Private;

namespace {

const NSInteger kNoTag = -1;
const char* const kOwnerIvar = "m_CallbackDataMember";
const char* const kOwnerIvarType =
    "^{CTooltipBase=^^?^{TIConstValue<const char *>}^{IFont}^{IWidget}^{ILightWidget}"
    "{TCommand<Zolva::GUI::Widgets::CTooltipBase>=^^?^{CTooltipBase}}"
    "{TCommand<Zolva::GUI::Widgets::CTooltipBase>=^^?^{CTooltipBase}}l@@}";

// The owner's answer to the platform: the tooltip it belongs to answers, none once the tooltip has gone.
id OwnerStringForToolTip(id self, SEL, id view, NSToolTipTag tag, NSPoint point, void* userData)
{
    CTooltipBase* tooltip = static_cast<CTooltipBase*>(GetPointerIvar(self, kOwnerIvar));
    return tooltip ? tooltip->StringForToolTip(view, tag, point, userData) : nil;
}

// The owner class of this image, made on first use.
Class GetOwnerClass()
{
    return ObtainClass("CTooltipBase_COSXTooltipOwner", nullptr, false, [](Class cls) {
        AddPointerIvar(cls, kOwnerIvar, kOwnerIvarType);
        class_addMethod(cls, sel_registerName("view:stringForToolTip:point:userData:"),
                        ObjCMethod(&OwnerStringForToolTip), "@@:@l" COCOA_STANDIN_POINT_ENCODING "^v");
    });
}

id NewOwner(CTooltipBase* tooltip)
{
    const Class cls = GetOwnerClass();
    if (!cls)
        return nil;
    const id owner = ObjCSend(ObjCSend(cls, "alloc"), "init");
    SetPointerIvar(owner, kOwnerIvar, tooltip);
    return owner;
}

Core::C2DVector ToVector(const Core::C2DPoint& point)
{
    return Core::C2DVector(point.GetX(), point.GetY());
}

} // namespace

CTooltipBase::CTooltipBase(Core::TIConstValue<const char*>& textSource, bool)
    : m_TextSource(textSource), m_pFont(new Graphics::CFont(Graphics::CFontDescription())),
      m_pParentWidget(nullptr), m_pParentLightWidget(nullptr), m_TextCommand(this, &CTooltipBase::OnTextChanged),
      m_UpdateCommand(this, &CTooltipBase::UpdateRect), m_Tag(kNoTag), m_Owner(nil), m_LastString(nil)
{
    CAutoreleasePoolScope pool;
    m_Owner = NewOwner(this);
    m_TextSource.GetValueChangedEvent().AddListener(m_TextCommand);
}

CTooltipBase::~CTooltipBase()
{
    m_TextSource.GetValueChangedEvent().RemoveListener(&m_TextCommand);
    delete m_pFont;
    Detach();
    CAutoreleasePoolScope pool;
    // A request that still reaches the owner answers none.
    SetPointerIvar(m_Owner, kOwnerIvar, nullptr);
    ObjCSend<void>(m_Owner, "release");
    ObjCSend<void>(m_LastString, "release");
}

bool CTooltipBase::CreateOn(ILightWidget& parent)
{
    Detach();
    m_pParentLightWidget = &parent;
    m_pParentWidget = parent.GetHost();
    const bool hosted = m_pParentWidget != nullptr;
    if (hosted)
        AddRect(GetVisibleRectangle(parent));
    Connect();
    return hosted;
}

bool CTooltipBase::CreateOn(IWidget& parent)
{
    Detach();
    m_pParentWidget = &parent;
    AddRect(Core::C2DRectangle(Core::C2DPoint(0, 0), parent.GetSize()));
    Connect();
    return true;
}

bool CTooltipBase::CreateOn(IWindow& parent)
{
    IWidget* content = parent.GetContentWidget();
    return content ? CreateOn(*content) : false;
}

void CTooltipBase::Detach()
{
    RemoveRect();
    if (m_pParentWidget)
    {
        m_pParentWidget->GetSizeEvent().RemoveListener(&m_UpdateCommand);
        m_pParentWidget->GetPositionChangedEvent().RemoveListener(&m_UpdateCommand);
    }
    if (m_pParentLightWidget)
    {
        m_pParentLightWidget->GetSizeEvent().RemoveListener(&m_UpdateCommand);
        m_pParentLightWidget->GetPositionChangedEvent().RemoveListener(&m_UpdateCommand);
    }
    m_pParentWidget = nullptr;
    m_pParentLightWidget = nullptr;
}

void CTooltipBase::Connect()
{
    if (m_pParentWidget)
    {
        m_pParentWidget->GetSizeEvent().AddListener(m_UpdateCommand);
        m_pParentWidget->GetPositionChangedEvent().AddListener(m_UpdateCommand);
    }
    if (m_pParentLightWidget)
    {
        m_pParentLightWidget->GetSizeEvent().AddListener(m_UpdateCommand);
        m_pParentLightWidget->GetPositionChangedEvent().AddListener(m_UpdateCommand);
    }
}

void CTooltipBase::UpdateRect()
{
    RemoveRect();
    if (m_pParentLightWidget)
    {
        IWidget* host = m_pParentLightWidget->GetHost();
        // A tree that was not hosted when the tooltip was attached registers with its first host.
        if (!m_pParentWidget)
            m_pParentWidget = host;
        if (host && host == m_pParentWidget)
            AddRect(GetVisibleRectangle(*m_pParentLightWidget));
    }
    else if (m_pParentWidget)
        AddRect(Core::C2DRectangle(Core::C2DPoint(0, 0), m_pParentWidget->GetSize()));
}

void CTooltipBase::RemoveRect()
{
    if (m_Tag == kNoTag)
        return;
    if (m_pParentWidget)
    {
        CAutoreleasePoolScope pool;
        ObjCSend<void, NSToolTipTag>(m_pParentWidget->GetNativeHandle(), "removeToolTip:", m_Tag);
    }
    m_Tag = kNoTag;
}

void CTooltipBase::AddRect(const Core::C2DRectangle& rectangle)
{
    const id view = m_pParentWidget ? m_pParentWidget->GetNativeHandle() : nil;
    if (!view || !m_Owner)
        return;
    CAutoreleasePoolScope pool;
    m_Tag = ObjCSend<NSToolTipTag, NSRect, id, void*>(view, "addToolTipRect:owner:userData:",
                                                      RectToCocoa(view, rectangle), m_Owner, this);
}

id CTooltipBase::StringForToolTip(id view, NSToolTipTag, NSPoint point, void* userData)
{
    if (userData != this)
        return nil;
    const Core::C2DPoint at = PointFromCocoa(view, point);
    if (m_pParentLightWidget)
    {
        ILightWidget& widget = *m_pParentLightWidget;
        if (!widget.GetHost())
            return nil;
        const Core::C2DPoint origin = widget.GetAbsolutePosition();
        if (!at.IsInside(Core::C2DRectangle(origin, widget.GetGraphics()->GetSize())) || !widget.IsShown())
            return nil;
        Core::C2DPoint local = at;
        local += Core::C2DVector(ToVector(origin)).Negate();
        if (!widget.HitTest(local))
            return nil;
    }
    else if (!m_pParentWidget || !m_pParentWidget->HitTest(at) || !m_pParentWidget->IsShown())
        return nil;
    ObjCSend<void>(m_LastString, "release");
    m_LastString = MakeNSString(m_TextSource.GetValue());
    return m_LastString;
}

void CTooltipBase::OnTextChanged()
{
    // The text is read when the platform asks.
}

void CTooltipBase::SetFont(const Graphics::IFont& font)
{
    Graphics::IFont* clone = font.Clone();
    delete m_pFont;
    m_pFont = clone;
}

Core::CRGBColor CTooltipBase::GetBackgroundColor() const
{
    return Core::CRGBColor(0, 0, 0);
}

Core::CRGBColor CTooltipBase::GetTextColor() const
{
    return Core::CRGBColor(0, 0, 0);
}

void CTooltipBase::SetBackgroundColor(const Core::CRGBColor&) {}

void CTooltipBase::SetTextColor(const Core::CRGBColor&) {}

void CTooltipBase::SetDelay(int) {}

void CTooltipBase::SetShowTime(int) {}

void CTooltipBase::SetShowOnClick(bool) {}

} // namespace Widgets
} // namespace GUI
} // namespace Zolva
