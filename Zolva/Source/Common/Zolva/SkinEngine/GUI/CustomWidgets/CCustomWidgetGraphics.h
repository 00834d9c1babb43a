#pragma once

#include "Zolva/Graphics/Drawing/C2DGraphicsBase.h"

namespace Zolva {
namespace AppEngine {

class IAppGui;
class IAppGuiGraphics;

// The drawer of a custom skin element: drawing, hit testing, transparency and size go to the application object's
// drawing delegate. Without an object or a delegate it draws nothing, is never hit and is transparent. The object
// is not owned. GUI thread only.
class CCustomWidgetGraphics : public Graphics::C2DGraphicsBase
{
public:
    explicit CCustomWidgetGraphics(IAppGui* appGui) : m_pAppGui(appGui) {}

    // The delegate draws into the native context of the surface.
    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* updateRegion) override;
    bool HitTest(const Core::C2DPoint& point) const override;
    bool IsTransparent() const override;
    // The delegate receives the width and the height, each raised to 0 when negative; then the size is stored (and
    // the size event notified when it changed) as given.
    void SetSize(const Core::C2DSize& size) override;

private:
    IAppGuiGraphics* GetDelegate() const;

    IAppGui* m_pAppGui;
};

} // namespace AppEngine
} // namespace Zolva
