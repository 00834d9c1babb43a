/*
 * Wraps a text drawer and recolours it whenever the widget's state changes. Three listeners join
 * the parts: redraw requests go out through this drawer's event, state changes select a colour,
 * and size changes of the text drawer are copied to this drawer. A resize from outside runs the
 * other way, into the text drawer first.
 */
#include "Zolva/Graphics/GUIWidgets/CTextControlGraphics.h"

#include <algorithm>

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CTextControlGraphics::CTextControlGraphics(Core::TIConstValue<const char*>& text, State& state)
    : m_TextDrawer(text), m_ForwardRedraw(&GetRedrawNotify(), &RedrawNotify::Notify),
      m_OnStateChanged(this, &CTextControlGraphics::ApplyStateColor),
      m_OnTextSizeChanged(this, &CTextControlGraphics::OnTextSizeChanged), m_State(state)
{
    m_TextDrawer.GetRedrawEvent().AddListener(m_ForwardRedraw);
    m_State.GetValueChangedEvent().AddListener(m_OnStateChanged);
    m_TextDrawer.GetSizeEvent().AddListener(m_OnTextSizeChanged);
    // Size and colour are taken over by hand once, since the listeners report only later changes.
    C2DGraphicsBase::SetSize(m_TextDrawer.GetSize());
    ApplyStateColor();
}

CTextControlGraphics::~CTextControlGraphics()
{
    // The listeners are members, so they are detached before they are destroyed; the state lives
    // on after this drawer.
    m_TextDrawer.GetSizeEvent().RemoveListener(&m_OnTextSizeChanged);
    m_State.GetValueChangedEvent().RemoveListener(&m_OnStateChanged);
    m_TextDrawer.GetRedrawEvent().RemoveListener(&m_ForwardRedraw);
}

void CTextControlGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* updateRegion)
{
    m_TextDrawer.Draw(surface, updateRegion);
}

bool CTextControlGraphics::HitTest(const Core::C2DPoint&) const
{
    return true;
}

bool CTextControlGraphics::IsTransparent() const
{
    return m_TextDrawer.IsTransparent();
}

void CTextControlGraphics::SetSize(const Core::C2DSize& size)
{
    m_TextDrawer.SetSize(size);
    // Set last, so the requested size stands even if the text drawer's size event has already
    // copied another one during the call above.
    C2DGraphicsBase::SetSize(Core::C2DSize(std::max(size.GetWidth(), 0), std::max(size.GetHeight(), 0)));
}

void CTextControlGraphics::SetStateTextColor(int state, const Core::CRGBColor& color)
{
    if (state < 0 || state >= PushableWidget::StateCount || m_StateColors[state] == color)
        return;
    m_StateColors[state] = color;
    // Applies the colour of the current state, which need not be the one just changed; in that
    // case the text drawer is given the colour it already had.
    ApplyStateColor();
}

Core::CRGBColor CTextControlGraphics::GetStateTextColor(int state) const
{
    return state >= 0 && state < PushableWidget::StateCount ? m_StateColors[state] : Core::CRGBColor();
}

void CTextControlGraphics::SetStateTextColors(const Core::CRGBColor& normal, const Core::CRGBColor* disabled,
                                              const Core::CRGBColor* hover, const Core::CRGBColor* focus,
                                              const Core::CRGBColor* pushed)
{
    // The defaults form a chain. With only normal and hover given, focus and pushed both take the
    // hover colour, while disabled takes the normal one.
    const Core::CRGBColor hoverColor = hover ? *hover : normal;
    const Core::CRGBColor focusColor = focus ? *focus : hoverColor;
    SetStateTextColor(PushableWidget::StateNormal, normal);
    SetStateTextColor(PushableWidget::StateDisabled, disabled ? *disabled : normal);
    SetStateTextColor(PushableWidget::StateHover, hoverColor);
    SetStateTextColor(PushableWidget::StateFocus, focusColor);
    SetStateTextColor(PushableWidget::StatePushed, pushed ? *pushed : focusColor);
}

void CTextControlGraphics::ApplyStateColor()
{
    const int state = m_State.GetValue();
    // Guards the array index; a state outside the range leaves the last colour in place.
    if (state >= 0 && state < PushableWidget::StateCount)
        m_TextDrawer.SetTextColor(m_StateColors[state]);
}

void CTextControlGraphics::OnTextSizeChanged()
{
    // Calls the base version because this class's SetSize would send the size back to the text
    // drawer that has just reported it.
    C2DGraphicsBase::SetSize(m_TextDrawer.GetSize());
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
