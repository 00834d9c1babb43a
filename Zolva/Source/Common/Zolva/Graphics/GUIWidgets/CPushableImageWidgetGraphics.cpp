/*
 * Turns a widget state into a picture by using the state's value as the image index of an inner
 * drawer. A state change sets that index, and the inner drawer's redraw request is passed on
 * through this drawer's own redraw event. Drawing, hit testing and transparency are answered by
 * the inner drawer.
 */
#include "Zolva/Graphics/GUIWidgets/CPushableImageWidgetGraphics.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CPushableImageWidgetGraphics::CPushableImageWidgetGraphics(State& state)
    : m_State(state), m_OnStateChanged(this, &CPushableImageWidgetGraphics::OnStateChanged),
      m_ForwardRedraw(&GetRedrawNotify(), &RedrawNotify::Notify)
{
    // The slots must exist before an index selects one of them.
    m_Drawer.GetCatalog().SetCount(PushableWidget::StateCount);
    m_State.GetValueChangedEvent().AddListener(m_OnStateChanged);
    m_Drawer.GetRedrawEvent().AddListener(m_ForwardRedraw);
    // The event reports only later changes, so the starting state is read here.
    m_Drawer.SetImageIndex(m_State.GetValue());
}

CPushableImageWidgetGraphics::~CPushableImageWidgetGraphics()
{
    // The state outlives this drawer and would otherwise keep a listener that no longer exists.
    m_State.GetValueChangedEvent().RemoveListener(&m_OnStateChanged);
    m_Drawer.GetRedrawEvent().RemoveListener(&m_ForwardRedraw);
}

void CPushableImageWidgetGraphics::OnStateChanged()
{
    m_Drawer.SetImageIndex(m_State.GetValue());
}

void CPushableImageWidgetGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* updateRegion)
{
    m_Drawer.Draw(surface, updateRegion);
}

bool CPushableImageWidgetGraphics::HitTest(const Core::C2DPoint& point) const
{
    return m_Drawer.HitTest(point);
}

bool CPushableImageWidgetGraphics::IsTransparent() const
{
    return m_Drawer.IsTransparent();
}

void CPushableImageWidgetGraphics::SetSize(const Core::C2DSize& size)
{
    // Both sizes are set together because the inner drawer paints while owners read the size of
    // this one.
    m_Drawer.SetSize(size);
    C2DGraphicsBase::SetSize(size);
}

void CPushableImageWidgetGraphics::SetImage(int index, const Graphics::ISharedImage& image,
                                            const Graphics::ISharedBitmap* mask)
{
    m_Drawer.GetCatalog().SetNormalImage(index, image, mask);
}

void CPushableImageWidgetGraphics::SetAlphaImage(int index, const Graphics::ISharedImage& image,
                                                 const Graphics::ISharedBitmap* mask, uint8_t opacity)
{
    m_Drawer.GetCatalog().SetAlphaImage(index, image, mask, opacity);
}

void CPushableImageWidgetGraphics::FitSize()
{
    m_Drawer.FitSize();
    // Copies the fitted size to this drawer, going through SetSize so that the two stay equal.
    SetSize(m_Drawer.GetSize());
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
