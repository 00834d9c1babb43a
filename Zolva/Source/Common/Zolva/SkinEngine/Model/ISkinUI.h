#pragma once

#include "Zolva/Core/Core/Capture/ICapture.h"
#include "Zolva/Core/Core/Events/IDisconnect.h"

namespace Zolva {
namespace Core {
class ICommand;
}
namespace GUI {
class IChildCreate;
class ILightWidget;
} // namespace GUI
namespace Layout {
class ILayoutCell;
class ITableLayoutRow;
} // namespace Layout
} // namespace Zolva

namespace Zolva {
namespace AppEngine {

class ISkinModel;

// What one loaded skin user interface is made of: its skin model, the registry and owner of every object that the
// skin's element handlers create for it, and its capture state.
//
// The capture of a skin counts: every control gesture, and every hold that an action trigger takes while a gesture
// is under way, adds one level, so that the skin reports one begin and one end around overlapping gestures:
//  - BeginCapture adds one level and notifies the begin-capture event when the count leaves 0;
//  - EndCapture does nothing at 0, otherwise removes one level and notifies the end-capture event when the count
//    reaches 0;
//  - IsCaptured is true while the count is above 0.
//
// The registering operations append in the order of the calls and never check for duplicates; what they register
// is owned by the skin (the controls excepted, which it only follows, and the table rows, which belong to their
// tables). Disconnect cuts the skin from its model and its top-level objects from their parents and runs the
// disconnect commands once. Used on the skin's thread; no lock.
class ISkinUI : public virtual Core::ICapture, public virtual Core::IDisconnect
{
public:
    // A font file loaded for the skin (the text is copied); unloaded when the skin is cleared.
    virtual void AddFontFile(const char* path) = 0;
    // A system (native) widget, tooltip or pop-up menu host created for the skin.
    virtual void AddSystemWidget(GUI::IChildCreate* widget) = 0;
    // A light (windowless) widget created for the skin.
    virtual void AddLightWidget(GUI::ILightWidget* widget) = 0;
    // A top-level layout cell: the skin's root cell, or a cell attached to the root cell of a collection item.
    virtual void AddRootCell(Layout::ILayoutCell* cell) = 0;
    // A row added to the root table of a collection item; removed through its table when the skin is cleared.
    virtual void AddTableRow(Layout::ITableLayoutRow* row) = 0;
    // A command run once when the skin is disconnected, then deleted.
    virtual void AddDisconnectCommand(Core::ICommand* command) = 0;
    // Follows the begin and end of the control's gestures (the control is not owned).
    virtual void AddControl(Core::ICapture* control) = 0;
    // Stops following the control.
    virtual void RemoveControl(Core::ICapture* control) = 0;
    // The skin's refresh priority: 0 default, 1 normal, 2 high.
    virtual int GetRefreshPriority() const = 0;
    virtual void SetRefreshPriority(int priority) = 0;
    virtual ISkinModel& GetSkinModel() = 0;
    virtual const ISkinModel& GetSkinModel() const = 0;
};

} // namespace AppEngine
} // namespace Zolva
