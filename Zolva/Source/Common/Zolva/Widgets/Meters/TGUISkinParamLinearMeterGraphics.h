#pragma once

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Geometry/C2DPoint.h"
#include "Zolva/Core/Core/Geometry/C2DRectangle.h"
#include "Zolva/Core/Core/Geometry/C2DVector.h"
#include "Zolva/Core/Core/Values/TIConstValue.h"
#include "Zolva/DataModel/Controls/IParamViewer.h"
#include "Zolva/Widgets/SkinWidget.h"
#include "Zolva/GUI/Core/Widgets/IWidgetBase.h"
#include "Zolva/Graphics/Drawers/CMultiImageDrawer.h"
#include "Zolva/Graphics/Drawing/C2DGraphicsBase.h"
#include "Zolva/Graphics/GUIWidgets/CMultiBitmapLinearDrawer.h"
#include "Zolva/Graphics/Regions/CSimple2DRegion.h"
#include "Zolva/Graphics/Surfaces/IDrawSurface.h"

#include <memory>

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The drawer of the linear parameter widgets (image linear meter, image slider): a background bar filled from
// the start of its range up to the viewer's position (CMultiBitmapLinearDrawer) and a thumb image whose centre
// sits at that position (CMultiImageDrawer). Horizontal bars run left to right, vertical ones bottom to top; the
// margins before and after are ends of the background the position never enters. The cross-axis centres of the
// background and of the thumb coincide, and the background is placed inside this drawer so that the thumb never
// leaves it at either end of its travel. A centre coordinate of -1 means the middle of its image
// ((size - 1) / 2, the largest thumb image for the thumb).
//
// TState is the state type of the images, N the number of state images (slots of the three catalogs) and
// TSource the type of the state value followed; the concrete drawer maps a source value to an image slot
// (StateToImageIndex) and runs OnStateChanged and OnPositionChanged once at the end of its constructor.
//
// Geometry is recomputed on demand from the two sub-drawers' sizes. A position change repaints the old thumb,
// the new thumb and the background rectangles, a state change the thumb and the background rectangles; nothing
// listens to the sub-drawers' own redraw requests. The viewer and the state source belong to the widget and
// outlive the drawer. GUI thread only.
template <class TState, int N, class TSource = GUI::IWidgetBase::EWidgetState>
class TGUISkinParamLinearMeterGraphics : public Graphics::C2DGraphicsBase
{
public:
    typedef Core::TIConstValue<TSource> StateSource;

    TGUISkinParamLinearMeterGraphics(Controls::IParamViewer& viewer, StateSource& state)
        : m_BackgroundCenter(-1, -1), m_ThumbCenter(-1, -1), m_Viewer(viewer), m_State(state),
          m_OnPosition(this, &TGUISkinParamLinearMeterGraphics::OnPositionChanged),
          m_OnState(this, &TGUISkinParamLinearMeterGraphics::OnStateChanged)
    {
        m_Background.GetEmptyCatalog().SetCount(N);
        m_Background.GetFilledCatalog().SetCount(N);
        m_Thumb.GetCatalog().SetCount(N);
        m_Viewer.GetPositionChangedEvent().AddListener(m_OnPosition);
        m_Viewer.GetReverseChangedEvent().AddListener(m_OnPosition);
        m_State.GetValueChangedEvent().AddListener(m_OnState);
    }
    ~TGUISkinParamLinearMeterGraphics() override
    {
        m_Viewer.GetPositionChangedEvent().RemoveListener(&m_OnPosition);
        m_Viewer.GetReverseChangedEvent().RemoveListener(&m_OnPosition);
        m_State.GetValueChangedEvent().RemoveListener(&m_OnState);
    }

    TGUISkinParamLinearMeterGraphics(const TGUISkinParamLinearMeterGraphics&) = delete;
    TGUISkinParamLinearMeterGraphics& operator=(const TGUISkinParamLinearMeterGraphics&) = delete;

    // The background at its offset, limited to the update region (or the whole drawer), then the whole thumb at
    // its offset.
    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* updateRegion) override
    {
        std::unique_ptr<Graphics::ISimple2DRegion> region(
            updateRegion ? updateRegion->Clone()
                         : new Graphics::CSimple2DRegion(Core::C2DRectangle(Core::C2DPoint(0, 0), GetSize())));
        const Core::C2DPoint background = GetBackgroundOffset();
        surface.Translate(Core::C2DVector(background.GetX(), background.GetY()));
        region->Offset(Core::C2DVector(-background.GetX(), -background.GetY()));
        m_Background.Draw(surface, region.get());
        surface.Translate(Core::C2DVector(-background.GetX(), -background.GetY()));
        const Core::C2DPoint thumb = GetThumbOffset();
        surface.Translate(Core::C2DVector(thumb.GetX(), thumb.GetY()));
        m_Thumb.Draw(surface, nullptr);
        surface.Translate(Core::C2DVector(-thumb.GetX(), -thumb.GetY()));
    }
    // The background's hit test at its offset, else the thumb's at its offset.
    bool HitTest(const Core::C2DPoint& point) const override
    {
        const Core::C2DPoint background = GetBackgroundOffset();
        if (m_Background.HitTest(Core::C2DPoint(point.GetX() - background.GetX(), point.GetY() - background.GetY())))
            return true;
        const Core::C2DPoint thumb = GetThumbOffset();
        return m_Thumb.HitTest(Core::C2DPoint(point.GetX() - thumb.GetX(), point.GetY() - thumb.GetY()));
    }
    // True when the background is, or when the optimal size exceeds the background's in either dimension.
    bool IsTransparent() const override
    {
        if (m_Background.IsTransparent())
            return true;
        const Core::C2DSize optimal = GetOptimalSize(), background = m_Background.GetSize();
        return optimal.GetWidth() > background.GetWidth() || optimal.GetHeight() > background.GetHeight();
    }
    // Negative components become 0; the size event is notified only for a different size. The background then
    // takes the new length less the thumb's overhang at both ends (at least 0) and keeps its cross-axis size;
    // when that changes its size, it notifies its own size event.
    void SetSize(const Core::C2DSize& size) override
    {
        const Core::C2DSize held(size.GetWidth() < 0 ? 0 : size.GetWidth(), size.GetHeight() < 0 ? 0 : size.GetHeight());
        Graphics::C2DGraphicsBase::SetSize(held);
        const bool horizontal = m_Background.IsHorizontal();
        const Core::C2DSize thumbSize = m_Thumb.GetSize();
        int length = horizontal ? held.GetWidth() : held.GetHeight();
        const int thumbLength = horizontal ? thumbSize.GetWidth() : thumbSize.GetHeight();
        if (thumbLength != 0)
            length -= GetOverhang(thumbLength);
        if (length < 0)
            length = 0;
        const Core::C2DSize background = m_Background.GetSize();
        m_Background.SetSize(horizontal ? Core::C2DSize(length, background.GetHeight())
                                        : Core::C2DSize(background.GetWidth(), length));
    }

    // The size that shows the background whole with the thumb at either end inside the drawer.
    Core::C2DSize GetOptimalSize() const
    {
        const bool horizontal = m_Background.IsHorizontal();
        const Core::C2DSize background = m_Background.GetSize(), thumb = m_Thumb.GetMaxImageSize();
        const Core::C2DPoint backgroundCenter = GetBackgroundCenter(), thumbCenter = GetThumbCenter();
        const int crossBackground = horizontal ? background.GetHeight() : background.GetWidth();
        const int crossThumb = horizontal ? thumb.GetHeight() : thumb.GetWidth();
        const int crossBackgroundCenter = horizontal ? backgroundCenter.GetY() : backgroundCenter.GetX();
        const int crossThumbCenter = horizontal ? thumbCenter.GetY() : thumbCenter.GetX();
        const int across = Max(crossBackground - crossBackgroundCenter, crossThumb - crossThumbCenter) +
                           Max(crossBackgroundCenter, crossThumbCenter);
        int along = horizontal ? background.GetWidth() : background.GetHeight();
        const int thumbLength = horizontal ? thumb.GetWidth() : thumb.GetHeight();
        if (thumbLength != 0)
            along += GetOverhang(thumbLength);
        return horizontal ? Core::C2DSize(along, across) : Core::C2DSize(across, along);
    }
    // The top-left corner of the background in the drawer.
    Core::C2DPoint GetBackgroundOffset() const
    {
        const bool horizontal = m_Background.IsHorizontal();
        const Core::C2DPoint backgroundCenter = GetBackgroundCenter(), thumbCenter = GetThumbCenter();
        const int along = Max(0, (horizontal ? thumbCenter.GetX() : thumbCenter.GetY()) - GetLowMargin());
        if (horizontal)
            return Core::C2DPoint(along, Max(backgroundCenter.GetY(), thumbCenter.GetY()) - backgroundCenter.GetY());
        return Core::C2DPoint(Max(backgroundCenter.GetX(), thumbCenter.GetX()) - backgroundCenter.GetX(), along);
    }
    // The top-left corner of the thumb image in the drawer for the background's position: its centre on the
    // first pixel after the start margin at 0, on the last pixel before the end margin at 1.
    Core::C2DPoint GetThumbOffset() const
    {
        const Core::C2DPoint background = GetBackgroundOffset();
        const Core::C2DPoint backgroundCenter = GetBackgroundCenter(), thumbCenter = GetThumbCenter();
        const Core::C2DSize size = m_Background.GetSize();
        const int before = m_Background.GetMarginBefore(), after = m_Background.GetMarginAfter();
        const float position = m_Background.GetPosition();
        if (m_Background.IsHorizontal())
        {
            const float travel = static_cast<float>(size.GetWidth() - 1 - before - after) * position;
            return Core::C2DPoint(background.GetX() + before - thumbCenter.GetX() + RoundTravel(travel),
                                  Max(backgroundCenter.GetY(), thumbCenter.GetY()) - thumbCenter.GetY());
        }
        const float travel = static_cast<float>(size.GetHeight() - 1 - before - after) * (1.0f - position);
        return Core::C2DPoint(Max(backgroundCenter.GetX(), thumbCenter.GetX()) - thumbCenter.GetX(),
                              background.GetY() + after - thumbCenter.GetY() + RoundTravel(travel));
    }

    // The centres in image pixels; -1 for a coordinate means the middle of the image.
    void SetBackgroundCenter(const Core::C2DPoint& center) { m_BackgroundCenter = center; }
    const Core::C2DPoint& GetBackgroundCenterSetting() const { return m_BackgroundCenter; }
    void SetThumbCenter(const Core::C2DPoint& center) { m_ThumbCenter = center; }
    const Core::C2DPoint& GetThumbCenterSetting() const { return m_ThumbCenter; }

    // The sub-drawers, for their configuration: orientation, margins and images (one slot per state index) of
    // the background, the thumb images; FitSize on both before GetOptimalSize.
    GUIWidgets::CMultiBitmapLinearDrawer& GetBackgroundDrawer() { return m_Background; }
    const GUIWidgets::CMultiBitmapLinearDrawer& GetBackgroundDrawer() const { return m_Background; }
    Graphics::CMultiImageDrawer& GetThumbDrawer() { return m_Thumb; }
    const Graphics::CMultiImageDrawer& GetThumbDrawer() const { return m_Thumb; }

    // The image slot of a state value.
    virtual TState StateToImageIndex(TSource state) const = 0;

protected:
    // The value listener: repaints the old thumb, moves fill and thumb to the viewer's position (and its
    // reversal), repaints the new thumb, then the background.
    void OnPositionChanged()
    {
        RedrawThumb();
        m_Background.SetPosition(static_cast<float>(m_Viewer.GetPosition()));
        m_Background.SetReversed(m_Viewer.IsReverse());
        RedrawThumb();
        RedrawBackground();
    }
    // The state listener: shows the slot of the state in both sub-drawers, repaints the thumb and the background.
    void OnStateChanged()
    {
        const int index = static_cast<int>(StateToImageIndex(m_State.GetValue()));
        m_Background.SetImageIndex(index);
        m_Thumb.SetImageIndex(index);
        RedrawThumb();
        RedrawBackground();
    }

private:
    static int Max(int a, int b) { return a > b ? a : b; }
    // trunc(travel + 0.5), the travel widened to double first; a travel that is not a number gives 0.
    static int RoundTravel(float travel) { return SkinWidget::RoundPixel(static_cast<double>(travel)); }

    Core::C2DPoint GetBackgroundCenter() const
    {
        const Core::C2DSize size = m_Background.GetSize();
        return Core::C2DPoint(m_BackgroundCenter.GetX() == -1 ? (size.GetWidth() - 1) / 2 : m_BackgroundCenter.GetX(),
                              m_BackgroundCenter.GetY() == -1 ? (size.GetHeight() - 1) / 2 : m_BackgroundCenter.GetY());
    }
    Core::C2DPoint GetThumbCenter() const
    {
        const Core::C2DSize size = m_Thumb.GetMaxImageSize();
        return Core::C2DPoint(m_ThumbCenter.GetX() == -1 ? (size.GetWidth() - 1) / 2 : m_ThumbCenter.GetX(),
                              m_ThumbCenter.GetY() == -1 ? (size.GetHeight() - 1) / 2 : m_ThumbCenter.GetY());
    }
    // The margins at the low-coordinate end of the axis (left, or top) and at the high-coordinate end.
    int GetLowMargin() const
    {
        return m_Background.IsHorizontal() ? m_Background.GetMarginBefore() : m_Background.GetMarginAfter();
    }
    int GetHighMargin() const
    {
        return m_Background.IsHorizontal() ? m_Background.GetMarginAfter() : m_Background.GetMarginBefore();
    }
    // How far a thumb of that length sticks out beyond both ends of the background when it stands at each end.
    int GetOverhang(int thumbLength) const
    {
        const Core::C2DPoint center = GetThumbCenter();
        const int along = m_Background.IsHorizontal() ? center.GetX() : center.GetY();
        return Max(0, along - GetLowMargin()) + Max(0, thumbLength - 1 - along - GetHighMargin());
    }
    void RedrawThumb()
    {
        GetRedrawNotify().Notify(Core::C2DRectangle(GetThumbOffset(), m_Thumb.GetMaxImageSize()));
    }
    void RedrawBackground()
    {
        GetRedrawNotify().Notify(Core::C2DRectangle(GetBackgroundOffset(), m_Background.GetSize()));
    }

    Core::C2DPoint m_BackgroundCenter;
    Core::C2DPoint m_ThumbCenter;
    GUIWidgets::CMultiBitmapLinearDrawer m_Background;
    Graphics::CMultiImageDrawer m_Thumb;
    Controls::IParamViewer& m_Viewer;
    StateSource& m_State;
    Core::TCommand<TGUISkinParamLinearMeterGraphics> m_OnPosition;
    Core::TCommand<TGUISkinParamLinearMeterGraphics> m_OnState;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
