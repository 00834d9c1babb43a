#pragma once

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/DataModel/Controls/CParamControl.h"
#include "Zolva/GUI/Widgets/CDropDownListWidgetBase.h"
#include "Zolva/GUI/Widgets/IDropDownListEventsHandler.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The platform's drop-down list on one parameter. The owner's items are spread evenly over the position range:
// of n items, item k stands for position k / (n - 1), and a position selects the nearest item (the integer part
// of (n - 1) x position + 0.5). A single item stands for position 0. A list without items selects nothing and
// never writes the parameter. A pick writes the item's position inside one gesture; while the control is
// disabled the pick only changes the shown item, until the next position change or repaint request.
//
// The owner creates the native view, adds the items in the order of increasing position and calls Invalidate
// once so that the selection shows the parameter. The parameter is not owned and must outlive the widget (or be
// replaced through the control's Connect). GUI thread only.
class CGUISysParamDropDownList : public GUI::Widgets::CDropDownListWidgetBase
{
public:
    // Tells the list of the user's picks.
    class CGUISysParamDropDownListEventsHandler : public IDropDownListEventsHandler
    {
    public:
        explicit CGUISysParamDropDownListEventsHandler(CGUISysParamDropDownList& list) : m_pList(&list) {}
        // Begins the gesture.
        void OnSelectionBegin() override;
        // Writes the item's position (nothing without items), then ends the gesture.
        void OnSelectionChanged(int index) override;
        // Ends the gesture when it is still under way.
        void OnSelectionEnd() override;

    private:
        CGUISysParamDropDownList* m_pList;
    };

    // No items, 80 x 25; bound to the parameter from the start.
    explicit CGUISysParamDropDownList(Objects::ICaptureParam& param);
    // Stops following the position and deletes the refresh command before the control goes.
    ~CGUISysParamDropDownList() override;

    // Selects the item nearest to the parameter's position (also when it is already selected; nothing without
    // items), then requests the repaint.
    void Invalidate() override;
    IDropDownListEventsHandler& GetEventsHandler() override { return m_EventsHandler; }

    Controls::CParamControl& GetParamControl() { return m_ParamControl; }

    // The position item index stands for in a list of count items (0 for a single item).
    static double GetItemPosition(int index, int count);
    // The item nearest to the position in a list of count items; -1 without items.
    static int GetPositionItem(double position, int count);

private:
    void OnSelectionChanged(int index);

    Controls::CParamControl m_ParamControl;
    CGUISysParamDropDownListEventsHandler m_EventsHandler;
    Core::TCommand<CGUISysParamDropDownList>* m_pRefreshCommand;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
