#pragma once

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Values/TIConstValue.h"
#include "Zolva/Graphics/Drawing/C2DGraphicsBase.h"
#include "Zolva/Graphics/GUIWidgets/PushableWidget.h"
#include "Zolva/Graphics/Images/CDynamicImageCatalog.h"
#include "Zolva/Widgets/WidgetsForward.h"

#include <cstdint>

namespace Zolva
{
namespace DataModel
{
namespace GUIWidgets
{

// The drawer of the image joystick: a thumb picture (one per look,
// PushableWidget::EStateValue) whose centre sits on the x position horizontally
// (0 on the left margin line, 1 on the right one) and on the y position
// vertically (0 on the bottom margin line, 1 on the top one). Only the thumb is
// drawn and hit; the pad around it belongs to the skin's other elements. A move
// of the thumb redraws its old and its new rectangle; a change of look redraws
// the whole drawer. A drawer smaller than twice its margins moves the thumb
// backward across the margin lines.
//
// Follows the two viewers and the state from construction to destruction; none
// is owned and all must outlive the drawer. Owned by its widget; GUI thread
// only.
class CImageJoystickGraphics : public Graphics::C2DGraphicsBase
{
public:
    typedef Core::TIConstValue<PushableWidget::EStateValue> State;

    CImageJoystickGraphics(Controls::IParamViewer& xSource, Controls::IParamViewer& ySource, State& state);
    ~CImageJoystickGraphics() override;

    CImageJoystickGraphics(const CImageJoystickGraphics&) = delete;
    CImageJoystickGraphics& operator=(const CImageJoystickGraphics&) = delete;

    // The thumb of a state slot, drawn opaque or with its alpha and a constant
    // opacity; an index outside 0..4 is ignored.
    void SetThumbImage(int index, const Graphics::ISharedImage& image, const Graphics::ISharedBitmap* mask);
    void SetThumbAlphaImage(int index, const Graphics::ISharedImage& image, const Graphics::ISharedBitmap* mask,
                            uint8_t opacity);
    // Pixels kept free left and right (top and bottom) of the thumb centre's
    // travel. A new value notifies the margins event and redraws the whole
    // drawer.
    void SetHorizontalMargin(int margin);
    void SetVerticalMargin(int margin);
    int GetHorizontalMargin() const { return m_HorizontalMargin; }
    int GetVerticalMargin() const { return m_VerticalMargin; }
    Core::IEventProvider& GetMarginsEvent() { return m_MarginsEvent; }
    // The point of the thumb placed on the value; -1 stands for half the normal
    // thumb's width (height).
    void SetThumbCenter(int x, int y);
    Core::C2DPoint GetThumbCenter() const;
    // The size of the normal thumb (slot 1).
    Core::C2DSize GetThumbSize() const;
    // The thumb's top-left corner for the current positions, size and margins.
    Core::C2DPoint GetThumbPosition() const;

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* updateRegion) override;
    // The current look's thumb at the point (mask threshold 0.2); the pad around
    // the thumb is never hit.
    bool HitTest(const Core::C2DPoint& point) const override;
    bool IsTransparent() const override { return true; }

private:
    void OnPositionChanged();
    void OnStateChanged();

    Graphics::CDynamicImageCatalog m_Thumbs;
    State& m_State;
    Controls::IParamViewer& m_XSource;
    Controls::IParamViewer& m_YSource;
    int m_HorizontalMargin;
    int m_VerticalMargin;
    Core::C2DPoint m_ThumbCenter;
    Core::C2DPoint m_LastThumbPosition;
    Core::CEventProvider m_MarginsEvent;
    Core::TCommand<CImageJoystickGraphics> m_OnPosition;
    Core::TCommand<CImageJoystickGraphics> m_OnState;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
