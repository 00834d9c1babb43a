#pragma once

#include "Zolva/Core/Core/Commands/TArgCommand.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Values/TIConstValue.h"
#include "Zolva/Graphics/Drawers/CMultiFilmStripDrawer.h"
#include "Zolva/Graphics/GUIWidgets/PushableWidget.h"
#include "Zolva/Widgets/WidgetsForward.h"

#include <cstdint>

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The drawer of knobs and parameter buttons: one frame of a film strip per look. Each state slot
// (PushableWidget::EStateValue) holds a strip of "images count" frames of equal size, laid top to bottom unless
// the strip is horizontal; the frame shown for a position p is the integer part of (count - 1) x p + 0.5, from
// the strip of the current look. The images count is also the viewer's number of positions, so a knob on a
// continuous parameter moves in as many positions as its strip has frames.
//
// Follows the viewer's position and the state from construction to destruction; neither is owned and both must
// outlive the drawer. A change of frame or strip requests a redraw on this drawer's redraw event. Owned by its
// widget; GUI thread only.
class CParamKnobGraphics : public Graphics::C2DGraphicsBase
{
public:
    typedef Core::TIConstValue<PushableWidget::EStateValue> State;

    // Five empty slots, two frames, vertical strips; shows the frame and strip of the current position and look.
    CParamKnobGraphics(Controls::IParamViewer& source, State& state);
    ~CParamKnobGraphics() override;

    CParamKnobGraphics(const CParamKnobGraphics&) = delete;
    CParamKnobGraphics& operator=(const CParamKnobGraphics&) = delete;

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* updateRegion) override;
    // The current frame of the current strip (mask threshold 0.2); an empty slot is never hit.
    bool HitTest(const Core::C2DPoint& point) const override;
    bool IsTransparent() const override;
    // Sizes the strip drawer too.
    void SetSize(const Core::C2DSize& size) override;

    // Frames per strip; a count below 1 is taken as 1. Sets the viewer's number of positions to the same count
    // (which notifies its configuration change) and shows the frame of the current position.
    void SetImagesCount(int count);
    int GetImagesCount() const { return m_FramesCount; }
    // The strip of a state slot, drawn opaque or with its alpha and a constant opacity; the mask is the mouse
    // mask or none. An index outside 0..4 is ignored.
    void SetImage(int index, const Graphics::ISharedImage& image, const Graphics::ISharedBitmap* mask);
    void SetAlphaImage(int index, const Graphics::ISharedImage& image, const Graphics::ISharedBitmap* mask,
                       uint8_t opacity);
    // True (default): frames top to bottom; false: left to right.
    void SetVerticalStrip(bool vertical);
    bool IsVerticalStrip() const { return m_Drawer.IsVertical(); }
    // Sizes the drawer to one frame of the largest strip.
    void FitSize();

    const Graphics::CMultiFilmStripDrawer& GetStripDrawer() const { return m_Drawer; }

private:
    typedef Core::TIArgNotify<const Core::C2DRectangle&> RedrawNotify;

    void OnChanged();

    Graphics::CMultiFilmStripDrawer m_Drawer;
    Controls::IParamViewer& m_Source;
    State& m_State;
    int m_FramesCount;
    Core::TCommand<CParamKnobGraphics> m_OnChanged;
    Core::TArgCommand<RedrawNotify, const Core::C2DRectangle&> m_ForwardRedraw;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
