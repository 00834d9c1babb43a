/*
 * Registers one rectangle with a native view and answers the platform's question for the text.
 * Attaching drops the old parent, stores the new one, adds the rectangle and connects to the
 * parent's events; those events run UpdateRect, which registers afresh. m_Tag tells whether a
 * rectangle is registered and is reset by RemoveRect. Requests come back through the owner object
 * to StringForToolTip, which checks the point again before it reads the text.
 */
#include "Zolva/GUI/Widgets/CTooltipBase.h"

#include "Zolva/GUI/Core/Widgets/IWidget.h"
#include "Zolva/GUI/Core/Windows/IWindow.h"
#include "Zolva/GUI/LightWidgets/ILightWidget.h"
#include "Zolva/GUI/LightWidgets/LightWidgetFunctions.h"
#include "Zolva/GUI/Mac/AutoreleasePool.h"
#include "Zolva/GUI/Mac/NativeCoordinates.h"
#include "Zolva/GUI/Mac/NativeToolTips.h"
#include "Zolva/Graphics/Drawing/I2DGraphics.h"
#include "Zolva/Graphics/Fonts/CFont.h"
#include "Zolva/Graphics/Fonts/CFontDescription.h"

namespace Zolva {
namespace GUI {
namespace Widgets {

using namespace Private;

namespace {

// Also the state after RemoveRect, so removing twice does nothing the second time.
const NSInteger kNoTag = -1;
const char* const kOwnerIvarType =
    "^{CTooltipBase=^^?^{TIConstValue<const char *>}^{IFont}^{IWidget}^{ILightWidget}"
    "{TCommand<Zolva::GUI::Widgets::CTooltipBase>=^^?^{CTooltipBase}}"
    "{TCommand<Zolva::GUI::Widgets::CTooltipBase>=^^?^{CTooltipBase}}l@@}";

// The owner's answer to the platform: the tooltip it belongs to answers.
id AnswerForToolTip(void* tooltip, id view, NSInteger tag, NSPoint point, void* userData)
{
    return static_cast<CTooltipBase*>(tooltip)->StringForToolTip(view, tag, point, userData);
}

Core::C2DVector ToVector(const Core::C2DPoint& point)
{
    return Core::C2DVector(point.GetX(), point.GetY());
}

} // namespace

CTooltipBase::CTooltipBase(Core::TIConstValue<const char*>& textSource, bool)
    : m_TextSource(textSource), m_pFont(new Graphics::CFont(Graphics::CFontDescription())),
      m_pParentWidget(nullptr), m_pParentLightWidget(nullptr), m_TextCommand(this, &CTooltipBase::OnTextChanged),
      m_UpdateCommand(this, &CTooltipBase::UpdateRect), m_Tag(kNoTag), m_Owner(nullptr), m_LastString(nullptr)
{
    CAutoreleasePoolScope pool;
    m_Owner = CreateToolTipOwner(kOwnerIvarType, &AnswerForToolTip, this);
    m_TextSource.GetValueChangedEvent().AddListener(m_TextCommand);
}

CTooltipBase::~CTooltipBase()
{
    m_TextSource.GetValueChangedEvent().RemoveListener(&m_TextCommand);
    delete m_pFont;
    // The rectangle is removed while the owner it names still exists.
    Detach();
    CAutoreleasePoolScope pool;
    // A request that still reaches the owner answers none.
    ReleaseToolTipOwner(m_Owner);
    ReleaseToolTipString(m_LastString);
}

bool CTooltipBase::CreateOn(ILightWidget& parent)
{
    Detach();
    m_pParentLightWidget = &parent;
    m_pParentWidget = parent.GetHost();
    const bool hosted = m_pParentWidget != nullptr;
    if (hosted)
        AddRect(GetVisibleRectangle(parent));
    // Connect runs even without a host: a later size or position event then reaches UpdateRect,
    // which adopts the host found by that time. The result says only whether there is a host now.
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
    // Runs while m_pParentWidget is still set, since the view to remove the rectangle from is
    // reached through it.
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

// For a light widget both it and its host are followed, because a change of either can alter the
// visible rectangle.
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
        // A light widget that has moved to another host gets no rectangle there until it is
        // attached again; m_Tag stays at kNoTag.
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
        RemoveToolTipRect(m_pParentWidget->GetNativeHandle(), m_Tag);
    }
    m_Tag = kNoTag;
}

// Callers remove the old rectangle first, since storing a new tag would lose the one needed for
// removal. Without a view nothing is registered, and a later event tries again. The tooltip passes
// itself as user data, which StringForToolTip compares.
void CTooltipBase::AddRect(const Core::C2DRectangle& rectangle)
{
    NSView* view = m_pParentWidget ? m_pParentWidget->GetNativeHandle() : nullptr;
    if (!view || !m_Owner)
        return;
    CAutoreleasePoolScope pool;
    m_Tag = AddToolTipRect(view, rectangle, m_Owner, this);
}

id CTooltipBase::StringForToolTip(id view, NSInteger, NSPoint point, void* userData)
{
    if (userData != this)
        return nullptr;
    const Core::C2DPoint at = PointFromCocoa(view, point);
    if (m_pParentLightWidget)
    {
        ILightWidget& widget = *m_pParentLightWidget;
        // The widget may have left its host since the rectangle was registered.
        if (!widget.GetHost())
            return nullptr;
        const Core::C2DPoint origin = widget.GetAbsolutePosition();
        if (!at.IsInside(Core::C2DRectangle(origin, widget.GetGraphics()->GetSize())) || !widget.IsShown())
            return nullptr;
        // The point moves from host to widget coordinates: with the widget at (40, 30), a request
        // at (50, 35) becomes (10, 5).
        Core::C2DPoint local = at;
        local += Core::C2DVector(ToVector(origin)).Negate();
        if (!widget.HitTest(local))
            return nullptr;
    }
    else if (!m_pParentWidget || !m_pParentWidget->HitTest(at) || !m_pParentWidget->IsShown())
        return nullptr;
    // The platform uses the string after this method returns, so it is held until the next answer
    // replaces it. A refused request leaves it alone.
    ReleaseToolTipString(m_LastString);
    m_LastString = MakeToolTipString(m_TextSource.GetValue());
    return m_LastString;
}

void CTooltipBase::OnTextChanged()
{
    // The text is read when the platform asks.
}

void CTooltipBase::SetFont(const Graphics::IFont& font)
{
    // Cloned before the old font is deleted, so that passing this tooltip's own GetFont() works.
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
