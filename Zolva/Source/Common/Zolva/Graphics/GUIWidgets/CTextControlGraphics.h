#pragma once

#include "Zolva/Core/Core/Commands/TArgCommand.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Geometry/CRGBColor.h"
#include "Zolva/Core/Core/Values/TIConstValue.h"
#include "Zolva/Graphics/GUIWidgets/PushableWidget.h"
#include "Zolva/Graphics/Text/CTextDrawer.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The drawer of parameter text controls: an observed text (CTextDrawer: font, format, colours, transparency and
// fitting are its own) whose colour follows the widget's displayed state, one colour per
// PushableWidget::EStateValue (all black until set). The whole rectangle is hit. Its size follows the text
// drawer's, so a text drawer fitting itself to a longer text widens the widget. The text and the state are not
// owned and must outlive the drawer. Owned by its widget; GUI thread only.
class CTextControlGraphics : public Graphics::C2DGraphicsBase
{
public:
    typedef Core::TIConstValue<PushableWidget::EStateValue> State;

    CTextControlGraphics(Core::TIConstValue<const char*>& text, State& state);
    ~CTextControlGraphics() override;

    CTextControlGraphics(const CTextControlGraphics&) = delete;
    CTextControlGraphics& operator=(const CTextControlGraphics&) = delete;

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* updateRegion) override;
    // Every point hits.
    bool HitTest(const Core::C2DPoint& point) const override;
    // The text drawer's transparency.
    bool IsTransparent() const override;
    // Sizes the text drawer first, then takes the size (a negative width or height counts as 0).
    void SetSize(const Core::C2DSize& size) override;

    // The text colour of a state (an index out of 0 to 4 is ignored); when it changes and is the current state's,
    // the text drawer shows it at once.
    void SetStateTextColor(int state, const Core::CRGBColor& color);
    Core::CRGBColor GetStateTextColor(int state) const;
    // The five state colours from a skin's colours: the normal one and those it gives (null: not given). The
    // disabled and mouse-over colours default to the normal one, the focused colour to the mouse-over one and
    // the pushed colour to the focused one.
    void SetStateTextColors(const Core::CRGBColor& normal, const Core::CRGBColor* disabled,
                            const Core::CRGBColor* hover, const Core::CRGBColor* focus,
                            const Core::CRGBColor* pushed);

    Graphics::CTextDrawer& GetTextDrawer() { return m_TextDrawer; }
    const Graphics::CTextDrawer& GetTextDrawer() const { return m_TextDrawer; }

private:
    typedef Core::TIArgNotify<const Core::C2DRectangle&> RedrawNotify;

    void ApplyStateColor();
    void OnTextSizeChanged();

    Graphics::CTextDrawer m_TextDrawer;
    Core::CRGBColor m_StateColors[PushableWidget::StateCount];
    Core::TArgCommand<RedrawNotify, const Core::C2DRectangle&> m_ForwardRedraw;
    Core::TCommand<CTextControlGraphics> m_OnStateChanged;
    Core::TCommand<CTextControlGraphics> m_OnTextSizeChanged;
    State& m_State;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
