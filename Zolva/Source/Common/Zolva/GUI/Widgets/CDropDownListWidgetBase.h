#pragma once

#include "Zolva/Core/Core/Commands/TArgCommand.h"
#include "Zolva/GUI/Widgets/CWidget.h"
#include "Zolva/GUI/Widgets/IDropDownListEventsHandler.h"

namespace Zolva {
namespace Graphics {
class IFont;
} // namespace Graphics

namespace GUI {
namespace Widgets {

// A list of texts showing one chosen item, on the platform's pop-up button ("CDropDownListWidgetBase" over
// NSPopUpButton in pop-up mode), 80 x 25, a keyboard focus stop. The items live only in the native control:
// item operations do nothing (counts and indices read 0) before it is created. A user's choice selects the item
// and is reported to the derived class's events handler. The font is kept as a clone and applied at creation.
// GUI thread only.
class CDropDownListWidgetBase : public CWidget
{
public:
    CDropDownListWidgetBase();
    // Deletes the font clone; the item target stops reporting and is released.
    ~CDropDownListWidgetBase() override;

    bool CreateNative(IWidget& parent) override;

    // A sizing hint before a batch of items; unused on this platform. Answers the item count.
    int PrepareItems(int itemCount, int lengthHint);
    // Appends an item (UTF-8; null: an empty title); answers its index, -1 when the list did not grow.
    int AddItem(const char* text);
    // Inserts an item at the index; answers the index (-1 when nothing was inserted).
    int InsertItem(int index, const char* text);
    void RemoveItem(int index);
    void RemoveAllItems();
    int GetItemCount() const;
    // Selects the item without reporting it.
    void SetSelectedIndex(int index);
    // -1 when none is selected.
    int GetSelectedIndex() const;
    void SetFont(const Graphics::IFont& font);
    Graphics::IFont* GetFont() { return m_pFont; }
    const Graphics::IFont* GetFont() const { return m_pFont; }

    // The handler of the user's choices, supplied by the derived class.
    virtual IDropDownListEventsHandler& GetEventsHandler() = 0;

private:
    // The item target's report of a choice.
    void OnItemChosen(int index);
    void ApplyFont();

    Core::TArgCommand<CDropDownListWidgetBase, int> m_SelectionCommand;
    id m_ItemTarget;
    Graphics::IFont* m_pFont;
};

} // namespace Widgets
} // namespace GUI
} // namespace Zolva
