#pragma once

#include "Zolva/Core/Core/Commands/TArgCommand.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Values/TIConstValue.h"
#include "Zolva/Graphics/Drawers/CMultiImageDrawer.h"
#include "Zolva/Graphics/GUIWidgets/PushableWidget.h"

#include <cstdint>

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The drawer of a pushable widget (image buttons, toggle switches, menu buttons): shows the picture of the
// widget's displayed state, one slot per PushableWidget::EStateValue. Follows the state from construction to
// destruction; the state is not owned and must outlive the drawer. Each state change requests one redraw on this
// drawer's redraw event. Its size is the inner drawer's. Owned by its widget; GUI thread only.
class CPushableImageWidgetGraphics : public Graphics::C2DGraphicsBase
{
public:
    typedef Core::TIConstValue<PushableWidget::EStateValue> State;

    explicit CPushableImageWidgetGraphics(State& state);
    ~CPushableImageWidgetGraphics() override;

    CPushableImageWidgetGraphics(const CPushableImageWidgetGraphics&) = delete;
    CPushableImageWidgetGraphics& operator=(const CPushableImageWidgetGraphics&) = delete;

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* updateRegion) override;
    bool HitTest(const Core::C2DPoint& point) const override;
    bool IsTransparent() const override;
    // Sizes the inner drawer too.
    void SetSize(const Core::C2DSize& size) override;

    // The picture of a state's slot, drawn opaque or with its alpha and a constant opacity; the mask is the mouse
    // mask or none. Request no redraw.
    void SetImage(int index, const Graphics::ISharedImage& image, const Graphics::ISharedBitmap* mask);
    void SetAlphaImage(int index, const Graphics::ISharedImage& image, const Graphics::ISharedBitmap* mask,
                       uint8_t opacity);
    // Sizes the drawer to the largest state picture.
    void FitSize();

    const Graphics::CMultiImageDrawer& GetImageDrawer() const { return m_Drawer; }
    // The inner drawer, for loading its catalog; FitSize afterwards sizes this drawer to it.
    Graphics::CMultiImageDrawer& GetImageDrawer() { return m_Drawer; }

private:
    typedef Core::TIArgNotify<const Core::C2DRectangle&> RedrawNotify;

    void OnStateChanged();

    State& m_State;
    Graphics::CMultiImageDrawer m_Drawer;
    Core::TCommand<CPushableImageWidgetGraphics> m_OnStateChanged;
    Core::TArgCommand<RedrawNotify, const Core::C2DRectangle&> m_ForwardRedraw;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
