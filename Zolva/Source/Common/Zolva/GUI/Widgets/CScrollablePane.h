#pragma once

#include "Zolva/Core/Core/Ownership/TOwnership.h"
#include "Zolva/GUI/Input/CKeyboardTarget.h"
#include "Zolva/GUI/Input/CMouseTarget.h"
#include "Zolva/GUI/Widgets/CWidget.h"

namespace Zolva {
namespace GUI {
namespace Widgets {

// A widget on the platform's scroll view ("CScrollablePane" over NSScrollView) that shows and scrolls one content
// widget, laid out from the top (the clip view is flipped). Its mouse and keyboard targets pass every callback to
// the native defaults, so a derived pane overrides single callbacks. The content is set after creation; line
// scrolls set before creation are applied then. GUI thread only.
class CScrollablePane : public CWidget, private CMouseTarget, private CKeyboardTarget
{
public:
    CScrollablePane();
    // Deletes owned content.
    ~CScrollablePane() override;

    bool CreateNative(IWidget& parent) override;
    IMouseTarget& GetMouseTarget() override { return *this; }
    IKeyboardTarget& GetKeyboardTarget() override { return *this; }

    // The widget whose view becomes the scroll view's document view (none: none); owned content that is replaced
    // by another widget is deleted.
    void SetContent(IWidget* content, bool owned);
    IWidget* GetContent() { return m_Content.Get(); }
    // Pixels per line step; 1 until set.
    void SetVerticalLineScroll(int pixels);
    void SetHorizontalLineScroll(int pixels);
    void SetVerticalScroller(bool has);
    bool HasVerticalScroller() const;
    void SetHorizontalScroller(bool has);
    bool HasHorizontalScroller() const;

private:
    int m_HorizontalLineScroll;
    int m_VerticalLineScroll;
    Core::TOwnership<IWidget> m_Content;
};

} // namespace Widgets
} // namespace GUI
} // namespace Zolva
