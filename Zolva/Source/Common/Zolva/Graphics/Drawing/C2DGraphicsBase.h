#pragma once

#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Events/TArgEventProvider.h"
#include "Zolva/Core/Core/Events/TIArgNotify.h"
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
    // The notifying side of the redraw event, for drawers that pass on the redraw rectangles of an inner drawer.
    Core::TIArgNotify<const Core::C2DRectangle&>& GetRedrawNotify() { return m_RedrawEvent; }
    // The area a draw covers: the bounds of the update region, or the whole rectangle without one.
    Core::C2DRectangle GetDrawArea(const ISimple2DRegion* updateRegion) const;
    // The setters of drawers: stores the value and requests a redraw only when it differs (compared with ==).
    template <class T>
    bool SetAndRedraw(T& member, const T& value)
    {
        if (member == value)
            return false;
        member = value;
        RequestRedraw();
        return true;
    }

private:
    Core::C2DSize m_Size;
    Core::CEventProvider m_SizeEvent;
    Core::TArgEventProvider<const Core::C2DRectangle&> m_RedrawEvent;
};

} // namespace Graphics
} // namespace Zolva
