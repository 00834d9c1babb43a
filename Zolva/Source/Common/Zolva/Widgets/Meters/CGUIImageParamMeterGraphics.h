#pragma once

#include "Zolva/Core/Core/Commands/TArgCommand.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Values/TIConstValue.h"
#include "Zolva/Graphics/Drawers/CMultiFilmStripDrawer.h"
#include "Zolva/Graphics/GUIWidgets/InactiveWidget.h"
#include "Zolva/Widgets/WidgetsForward.h"

#include <cstdint>

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The drawer of the image film-strip meter: one frame of a film strip, the frame of the viewer's position
// (the integer part of (count - 1) x p + 0.5), from the active strip (slot 1, the main image) or, while the
// state is inactive, the inactive strip (slot 0, "_disabled"); a missing strip draws nothing. The frame count
// (2 by default, below 1 taken as 1) is also the viewer's number of positions. A new frame count takes effect at
// the next change of the position or the state, not at once.
//
// Follows the viewer's position and the state from construction to destruction; neither is owned and both must
// outlive the drawer. A change of frame or strip requests a redraw on this drawer's redraw event. Owned by its
// widget; GUI thread only.
class CGUIImageParamMeterGraphics : public Graphics::C2DGraphicsBase
{
public:
    typedef Core::TIConstValue<InactiveWidget::EStateValue> State;

    // Two frames in vertical strips; shows the frame and strip of the current position and state.
    CGUIImageParamMeterGraphics(Controls::IParamViewer& viewer, State& state);
    ~CGUIImageParamMeterGraphics() override;

    CGUIImageParamMeterGraphics(const CGUIImageParamMeterGraphics&) = delete;
    CGUIImageParamMeterGraphics& operator=(const CGUIImageParamMeterGraphics&) = delete;

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* updateRegion) override;
    bool HitTest(const Core::C2DPoint& point) const override;
    bool IsTransparent() const override;
    // Negative components become 0; notifies the size event for a different size; sizes the strip drawer too.
    void SetSize(const Core::C2DSize& size) override;

    // The strip of a slot (InactiveWidget::EStateValue), drawn opaque or with its alpha and a constant opacity;
    // the mask is the mouse mask or none. A slot outside the catalog is ignored.
    void SetImage(int slot, const Graphics::ISharedImage& image, const Graphics::ISharedBitmap* mask);
    void SetAlphaImage(int slot, const Graphics::ISharedImage& image, const Graphics::ISharedBitmap* mask,
                       uint8_t opacity);
    // Frames per strip (below 1 taken as 1): the catalog gets 2 x count slots, the viewer count positions (which
    // may move its position and so the frame), the strip drawer count frames. Requests no redraw by itself.
    void SetImagesCount(int count);
    int GetImagesCount() const { return m_FramesCount; }
    // True (default): frames top to bottom; false: left to right. Requests no redraw.
    void SetVerticalStrip(bool vertical);
    bool IsVerticalStrip() const { return m_Strip.IsVertical(); }
    // Sizes the strip drawer to one frame of the largest strip, then this drawer to the same size.
    void FitSize();

    // Shows the frame of the viewer's position in the strip of the state.
    void Update();

    const Graphics::CMultiFilmStripDrawer& GetStripDrawer() const { return m_Strip; }

private:
    typedef Core::TIArgNotify<const Core::C2DRectangle&> RedrawNotify;

    Controls::IParamViewer& m_Viewer;
    State& m_State;
    Graphics::CMultiFilmStripDrawer m_Strip;
    int m_FramesCount;
    Core::TCommand<CGUIImageParamMeterGraphics> m_OnUpdate;
    Core::TArgCommand<RedrawNotify, const Core::C2DRectangle&> m_ForwardRedraw;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
