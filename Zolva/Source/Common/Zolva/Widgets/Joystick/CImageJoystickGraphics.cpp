/*
 * Turns two parameter positions into the place of a thumb picture. GetThumbPosition is the one
 * source of that place: Draw, HitTest and the redraw on a move all call it, so picture, hit area
 * and refreshed area agree. Position and size events go to OnPositionChanged, which compares with
 * the remembered corner, while a state event only changes which picture is used.
 */
#include "Zolva/Widgets/Joystick/CImageJoystickGraphics.h"

#include "Zolva/DataModel/Controls/IParamViewer.h"

namespace Zolva
{
namespace DataModel
{
namespace GUIWidgets
{

CImageJoystickGraphics::CImageJoystickGraphics(Controls::IParamViewer& xSource, Controls::IParamViewer& ySource,
                                               State& state)
    : m_Thumbs(PushableWidget::StateCount), m_State(state), m_XSource(xSource), m_YSource(ySource),
      m_HorizontalMargin(0), m_VerticalMargin(0), m_ThumbCenter(-1, -1),
      m_OnPosition(this, &CImageJoystickGraphics::OnPositionChanged),
      m_OnState(this, &CImageJoystickGraphics::OnStateChanged)
{
    // The first move event needs an earlier corner to refresh, so one is stored before the
    // listeners are added.
    m_LastThumbPosition = GetThumbPosition();
    m_XSource.GetPositionChangedEvent().AddListener(m_OnPosition);
    m_YSource.GetPositionChangedEvent().AddListener(m_OnPosition);
    // The thumb's place depends on the drawer's size as well, so a resize is handled like a move.
    GetSizeEvent().AddListener(m_OnPosition);
    m_State.GetValueChangedEvent().AddListener(m_OnState);
}

CImageJoystickGraphics::~CImageJoystickGraphics()
{
    // The viewers and the state outlive this drawer, so a listener left on them would call into a
    // destroyed object.
    m_XSource.GetPositionChangedEvent().RemoveListener(&m_OnPosition);
    m_YSource.GetPositionChangedEvent().RemoveListener(&m_OnPosition);
    GetSizeEvent().RemoveListener(&m_OnPosition);
    m_State.GetValueChangedEvent().RemoveListener(&m_OnState);
}

void CImageJoystickGraphics::SetThumbImage(int index, const Graphics::ISharedImage& image,
                                           const Graphics::ISharedBitmap* mask)
{
    if (index >= 0 && index < PushableWidget::StateCount)
        m_Thumbs.SetNormalImage(index, image, mask);
}

void CImageJoystickGraphics::SetThumbAlphaImage(int index, const Graphics::ISharedImage& image,
                                                const Graphics::ISharedBitmap* mask, uint8_t opacity)
{
    if (index >= 0 && index < PushableWidget::StateCount)
        m_Thumbs.SetAlphaImage(index, image, mask, opacity);
}

void CImageJoystickGraphics::SetHorizontalMargin(int margin)
{
    if (margin == m_HorizontalMargin)
        return;
    // The margin is stored before the event goes out, because listeners such as the joystick
    // widget read it back to work out their pixel range.
    m_HorizontalMargin = margin;
    m_MarginsEvent.Notify();
    RequestRedraw();
}

void CImageJoystickGraphics::SetVerticalMargin(int margin)
{
    if (margin == m_VerticalMargin)
        return;
    m_VerticalMargin = margin;
    m_MarginsEvent.Notify();
    RequestRedraw();
}

void CImageJoystickGraphics::SetThumbCenter(int x, int y)
{
    m_ThumbCenter = Core::C2DPoint(x, y);
}

Core::C2DPoint CImageJoystickGraphics::GetThumbCenter() const
{
    const Core::C2DSize thumb = GetThumbSize();
    // Each axis falls back on its own: with a thumb 21 wide and 30 high, a centre of (-1, 4)
    // becomes (10, 4).
    return Core::C2DPoint(m_ThumbCenter.GetX() == -1 ? thumb.GetWidth() / 2 : m_ThumbCenter.GetX(),
                          m_ThumbCenter.GetY() == -1 ? thumb.GetHeight() / 2 : m_ThumbCenter.GetY());
}

Core::C2DSize CImageJoystickGraphics::GetThumbSize() const
{
    return m_Thumbs.GetImageSize(PushableWidget::StateNormal);
}

Core::C2DPoint CImageJoystickGraphics::GetThumbPosition() const
{
    const Core::C2DSize size = GetSize();
    const Core::C2DPoint centre = GetThumbCenter();
    const int mx = m_HorizontalMargin, my = m_VerticalMargin;
    const double px = m_XSource.GetPosition(), py = m_YSource.GetPosition();
    // Adding 0.5 before the cast rounds a travel that is not negative to the nearest pixel. With
    // width 100, margin 10, position 0.25 and centre 8, x is 10 + 20 - 8 = 22.
    const int x = mx + static_cast<int>((size.GetWidth() - 2 * mx) * px + 0.5) - centre.GetX();
    // Screen y grows downwards, so the position is inverted. With height 100, margin 10, position
    // 0.25 and centre 8, y is 60 + 10 - 8 = 62.
    const int y = static_cast<int>((size.GetHeight() - 2 * my) * (1.0 - py) + 0.5) + my - centre.GetY();
    return Core::C2DPoint(x, y);
}

void CImageJoystickGraphics::OnPositionChanged()
{
    const Core::C2DPoint position = GetThumbPosition();
    const Core::C2DSize thumb = GetThumbSize();
    // The viewers already hold the new position by now, so the area to clear comes from the stored
    // corner.
    GetRedrawNotify().Notify(Core::C2DRectangle(m_LastThumbPosition, thumb));
    GetRedrawNotify().Notify(Core::C2DRectangle(position, thumb));
    m_LastThumbPosition = position;
}

void CImageJoystickGraphics::OnStateChanged()
{
    RequestRedraw();
}

void CImageJoystickGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* updateRegion)
{
    const Core::C2DPoint position = GetThumbPosition();
    Core::C2DRectangle thumb(position, GetThumbSize());
    // A null region means no clipping, and the whole thumb is drawn.
    if (updateRegion)
        thumb = thumb.GetIntersection(GetDrawArea(updateRegion));
    if (thumb.IsEmpty())
        return;
    // The clipped rectangle is moved into the picture's own coordinates: a thumb at x 22 clipped
    // to start at x 30 is copied from picture column 8.
    const Core::C2DRectangle source(thumb.GetX() - position.GetX(), thumb.GetY() - position.GetY(), thumb.GetWidth(),
                                    thumb.GetHeight());
    m_Thumbs.DrawElementPart(m_State.GetValue(), surface, source, thumb.GetPosition());
}

bool CImageJoystickGraphics::HitTest(const Core::C2DPoint& point) const
{
    const Core::C2DPoint position = GetThumbPosition();
    return m_Thumbs.HitTest(m_State.GetValue(),
                            Core::C2DPoint(point.GetX() - position.GetX(), point.GetY() - position.GetY()));
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
