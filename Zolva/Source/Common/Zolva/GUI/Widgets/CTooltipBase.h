#pragma once

#include "Zolva/Core/Core/Geometry/C2DRectangle.h"
#include "Zolva/Core/Core/Geometry/CRGBColor.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Values/TIConstValue.h"
#include "Zolva/GUI/Core/NativeTypes.h"
#include "Zolva/GUI/Widgets/IChildCreate.h"

namespace Zolva {
namespace Graphics {
class IFont;
}
namespace GUI {

class ILightWidget;

namespace Widgets {

// A tooltip over a light widget, a system widget or a window's content, with the platform's own tooltip: the
// tooltip registers its parent's rectangle with the native view together with an owner object, and the platform
// asks the owner for the string when the pointer rests there; timing, placement and look are the platform's.
// The text is read from the text source (not owned, must outlive the tooltip) at each request. Attached to one
// parent at a time (creating it on a parent attaches it); it follows the parent's size and position events. The
// parents are not owned: detach the tooltip (or delete it) before its parent goes. GUI thread only.
class CTooltipBase : public IChildCreate
{
public:
    // The balloon style is not used on this platform.
    CTooltipBase(Core::TIConstValue<const char*>& textSource, bool balloon);
    ~CTooltipBase() override;
    CTooltipBase(const CTooltipBase&) = delete;
    CTooltipBase& operator=(const CTooltipBase&) = delete;

    // Attaches to the light widget: its visible rectangle in its host. False (nothing registered, but the
    // tooltip follows the widget and registers once it moves while hosted) when the tree has no host.
    bool CreateOn(ILightWidget& parent) override;
    // Attaches to the whole widget.
    bool CreateOn(IWidget& parent) override;
    // Attaches to the window's content widget; false without one.
    bool CreateOn(IWindow& parent) override;

    // Removes the registered rectangle and stops following the parent.
    void Detach();
    // Registers the parent's current rectangle again.
    void UpdateRect();

    // The platform's question (through the owner object): the string to show for a request at the point (in the
    // view's native coordinates), or none when the pointer misses the widget or it is not shown. The string
    // stays valid until the next request or the tooltip's destruction.
    id StringForToolTip(id view, NSInteger tag, NSPoint point, void* userData);

    // Keeps a clone of the font.
    void SetFont(const Graphics::IFont& font);
    Graphics::IFont& GetFont() { return *m_pFont; }
    const Graphics::IFont& GetFont() const { return *m_pFont; }
    // Black: the platform's tooltip has its own colours.
    Core::CRGBColor GetBackgroundColor() const;
    Core::CRGBColor GetTextColor() const;
    // Accepted and ignored: the platform's tooltip decides.
    void SetBackgroundColor(const Core::CRGBColor& color);
    void SetTextColor(const Core::CRGBColor& color);
    void SetDelay(int milliseconds);
    void SetShowTime(int milliseconds);
    void SetShowOnClick(bool showOnClick);

    // The tag of the registered rectangle; -1 when none is registered.
    NSInteger GetTag() const { return m_Tag; }
    // The object the platform asks for the string.
    id GetOwner() const { return m_Owner; }

private:
    void OnTextChanged();
    void Connect();
    void RemoveRect();
    void AddRect(const Core::C2DRectangle& rectangle);

    Core::TIConstValue<const char*>& m_TextSource;
    Graphics::IFont* m_pFont;
    IWidget* m_pParentWidget;
    ILightWidget* m_pParentLightWidget;
    Core::TCommand<CTooltipBase> m_TextCommand;
    Core::TCommand<CTooltipBase> m_UpdateCommand;
    NSInteger m_Tag;
    id m_Owner;
    id m_LastString;
};

} // namespace Widgets
} // namespace GUI
} // namespace Zolva
