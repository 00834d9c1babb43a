#pragma once

#include "Zolva/Core/Core/CEventProvider.h"
#include "Zolva/Core/Core/TArgEventProvider.h"
#include "Zolva/Graphics/Drawing/I2DGraphics.h"

namespace Zolva {
namespace Graphics {

// The base of every drawer: its size (0 × 0 initially), the size event and the redraw event. Draw, HitTest and
// IsTransparent are left to the drawer. Redraw re-entrancy is that of TArgEventProvider: a listener that is
// already running is skipped by a nested notification.
class C2DGraphicsBase : public I2DGraphics
{
public:
    C2DGraphicsBase();
    ~C2DGraphicsBase() override;

    RedrawEvent& GetRedrawEvent() override;

    // Stores the size and notifies the size event only when it differs; requests no redraw.
    void SetSize(const Core::C2DSize& size) override;
    Core::C2DSize GetSize() const override;
    Core::IEventProvider& GetSizeEvent() override;

protected:
    // Notifies the redraw event with the whole rectangle (0, 0, width, height).
    void RequestRedraw();

private:
    Core::C2DSize m_Size;
    Core::CEventProvider m_SizeEvent;
    Core::TArgEventProvider<const Core::C2DRectangle&> m_RedrawEvent;
};

} // namespace Graphics
} // namespace Zolva
