/*
 * Wraps a film strip drawer and chooses what it shows: the parameter's position selects the frame
 * and the widget's state selects the strip. Changes of either arrive in OnChanged, which sets both
 * on the inner drawer. Redraw requests of the inner drawer are forwarded to this object's own
 * redraw event, and painting and hit tests are handed down to it.
 */
#include "Zolva/Widgets/Knobs/CParamKnobGraphics.h"

#include "Zolva/DataModel/Controls/IParamViewer.h"
#include "Zolva/Widgets/SkinWidget.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CParamKnobGraphics::CParamKnobGraphics(Controls::IParamViewer& source, State& state)
    : m_Source(source), m_State(state), m_FramesCount(2), m_OnChanged(this, &CParamKnobGraphics::OnChanged),
      m_ForwardRedraw(&GetRedrawNotify(), &RedrawNotify::Notify)
{
    m_Drawer.GetCatalog().SetCount(PushableWidget::StateCount);
    m_Drawer.SetFrameCount(m_FramesCount);
    m_Source.GetPositionChangedEvent().AddListener(m_OnChanged);
    m_State.GetValueChangedEvent().AddListener(m_OnChanged);
    // Listeners of this object do not know the inner drawer, so without the forwarding its redraw
    // requests would not reach them.
    m_Drawer.GetRedrawEvent().AddListener(m_ForwardRedraw);
    // No event has fired yet, so the first frame and strip are chosen here.
    OnChanged();
}

CParamKnobGraphics::~CParamKnobGraphics()
{
    m_Source.GetPositionChangedEvent().RemoveListener(&m_OnChanged);
    m_State.GetValueChangedEvent().RemoveListener(&m_OnChanged);
    m_Drawer.GetRedrawEvent().RemoveListener(&m_ForwardRedraw);
}

void CParamKnobGraphics::OnChanged()
{
    m_Drawer.SetFrameIndex(SkinWidget::GetStripFrame(m_FramesCount, m_Source.GetPosition()));
    // The state's value is used directly as the catalogue index, which is why the catalogue holds
    // one slot for each state.
    m_Drawer.SetImageIndex(m_State.GetValue());
}

void CParamKnobGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* updateRegion)
{
    m_Drawer.Draw(surface, updateRegion);
}

bool CParamKnobGraphics::HitTest(const Core::C2DPoint& point) const
{
    return m_Drawer.HitTest(point);
}

bool CParamKnobGraphics::IsTransparent() const
{
    return m_Drawer.IsTransparent();
}

void CParamKnobGraphics::SetSize(const Core::C2DSize& size)
{
    // The inner drawer does the painting and hit testing, so it must be given the same size as
    // this object.
    m_Drawer.SetSize(size);
    C2DGraphicsBase::SetSize(size);
}

void CParamKnobGraphics::SetImagesCount(int count)
{
    // At least one frame is kept, so 0 or -3 becomes 1.
    if (count < 1)
        count = 1;
    m_Drawer.GetCatalog().SetCount(PushableWidget::StateCount);
    // The parameter gets as many positions as the strip has frames.
    m_Source.SetPositionsCount(count);
    m_FramesCount = count;
    m_Drawer.SetFrameCount(count);
    // The frame was chosen for the old count, so it is worked out again after the new count is
    // stored.
    OnChanged();
}

void CParamKnobGraphics::SetImage(int index, const Graphics::ISharedImage& image, const Graphics::ISharedBitmap* mask)
{
    if (index >= 0 && index < PushableWidget::StateCount)
        m_Drawer.GetCatalog().SetNormalImage(index, image, mask);
}

void CParamKnobGraphics::SetAlphaImage(int index, const Graphics::ISharedImage& image,
                                       const Graphics::ISharedBitmap* mask, uint8_t opacity)
{
    if (index >= 0 && index < PushableWidget::StateCount)
        m_Drawer.GetCatalog().SetAlphaImage(index, image, mask, opacity);
}

void CParamKnobGraphics::SetVerticalStrip(bool vertical)
{
    if (vertical == m_Drawer.IsVertical())
        return;
    m_Drawer.SetVertical(vertical);
    RequestRedraw();
}

void CParamKnobGraphics::FitSize()
{
    m_Drawer.FitSize();
    // The fitted size goes through SetSize so that the base class holds it as well.
    SetSize(m_Drawer.GetSize());
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
