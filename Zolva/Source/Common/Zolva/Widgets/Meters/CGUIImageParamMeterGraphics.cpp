/*
 * Draws a meter as one frame of a film strip, leaving the painting, hit test and transparency to
 * m_Strip. Update turns the viewer's position into a frame index and the state's value into an
 * image index; it runs at construction and then on each change either source reports. Redraw
 * requests of the strip are forwarded to this drawer's own event. The frame count is held here, in
 * the strip and in the viewer, and SetImagesCount keeps the three equal.
 */
#include "Zolva/Widgets/Meters/CGUIImageParamMeterGraphics.h"

#include "Zolva/DataModel/Controls/IParamViewer.h"
#include "Zolva/Widgets/SkinWidget.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CGUIImageParamMeterGraphics::CGUIImageParamMeterGraphics(Controls::IParamViewer& viewer, State& state)
    : m_Viewer(viewer), m_State(state), m_FramesCount(2), m_OnUpdate(this, &CGUIImageParamMeterGraphics::Update),
      m_ForwardRedraw(&GetRedrawNotify(), &RedrawNotify::Notify)
{
    // The strip drawer counts the same frames as this drawer from the start, so that a meter never asks it for
    // a frame past its strips.
    m_Strip.GetCatalog().SetCount(2 * m_FramesCount);
    m_Strip.SetFrameCount(m_FramesCount);
    m_Viewer.GetPositionChangedEvent().AddListener(m_OnUpdate);
    m_State.GetValueChangedEvent().AddListener(m_OnUpdate);
    m_Strip.GetRedrawEvent().AddListener(m_ForwardRedraw);
    Update();
}

CGUIImageParamMeterGraphics::~CGUIImageParamMeterGraphics()
{
    // The commands are members of this drawer, while the viewer and the state live on; a listener
    // left behind would be called after its destruction.
    m_Viewer.GetPositionChangedEvent().RemoveListener(&m_OnUpdate);
    m_State.GetValueChangedEvent().RemoveListener(&m_OnUpdate);
    m_Strip.GetRedrawEvent().RemoveListener(&m_ForwardRedraw);
}

void CGUIImageParamMeterGraphics::Update()
{
    // With 5 frames and a position of 0.6, 4 x 0.6 + 0.5 is 2.9, which gives frame 2.
    m_Strip.SetFrameIndex(SkinWidget::GetStripFrame(m_FramesCount, m_Viewer.GetPosition()));
    m_Strip.SetImageIndex(m_State.GetValue());
}

void CGUIImageParamMeterGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* updateRegion)
{
    m_Strip.Draw(surface, updateRegion);
}

bool CGUIImageParamMeterGraphics::HitTest(const Core::C2DPoint& point) const
{
    return m_Strip.HitTest(point);
}

bool CGUIImageParamMeterGraphics::IsTransparent() const
{
    return m_Strip.IsTransparent();
}

void CGUIImageParamMeterGraphics::SetSize(const Core::C2DSize& size)
{
    // The base class and the strip get the same clamped size: -5 by 20 becomes 0 by 20 in both.
    const Core::C2DSize held(size.GetWidth() < 0 ? 0 : size.GetWidth(), size.GetHeight() < 0 ? 0 : size.GetHeight());
    C2DGraphicsBase::SetSize(held);
    m_Strip.SetSize(held);
}

void CGUIImageParamMeterGraphics::SetImage(int slot, const Graphics::ISharedImage& image,
                                           const Graphics::ISharedBitmap* mask)
{
    if (slot >= 0)
        m_Strip.GetCatalog().SetNormalImage(slot, image, mask);
}

void CGUIImageParamMeterGraphics::SetAlphaImage(int slot, const Graphics::ISharedImage& image,
                                                const Graphics::ISharedBitmap* mask, uint8_t opacity)
{
    if (slot >= 0)
        m_Strip.GetCatalog().SetAlphaImage(slot, image, mask, opacity);
}

void CGUIImageParamMeterGraphics::SetImagesCount(int count)
{
    if (count < 1)
        count = 1;
    m_Strip.GetCatalog().SetCount(2 * count);
    // Stored before the viewer hears of it: a position that moves with the new number of positions shows its
    // frame of the new count.
    m_FramesCount = count;
    // Must also precede the viewer's call, which can run Update: going from 2 to 10 frames, it may
    // ask the strip for frame 9.
    m_Strip.SetFrameCount(count);
    m_Viewer.SetPositionsCount(count);
}

void CGUIImageParamMeterGraphics::SetVerticalStrip(bool vertical)
{
    m_Strip.SetVertical(vertical);
}

void CGUIImageParamMeterGraphics::FitSize()
{
    // The strip is fitted first because its resulting size is the one this drawer then takes.
    m_Strip.FitSize();
    SetSize(m_Strip.GetSize());
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
