#pragma once

namespace Zolva {
namespace Core {
class ICommand;
}
namespace GUI {
class IChildCreate;
}
} // namespace Zolva

namespace Zolva {
namespace AppEngine {

// Widgets waiting to be opened (their native or windowless representation created in their parents), each with
// the command that opens it, in the order in which they were queued.
class ISkinWidgetOpenList
{
public:
    // Appends the pair; the list owns the command from now on.
    virtual void AddOpenedWidget(GUI::IChildCreate* widget, Core::ICommand* command) = 0;
    // Deletes the command of the first entry for the widget and removes that entry; nothing without one.
    virtual void RemoveOpenedWidget(GUI::IChildCreate* widget) = 0;
    virtual ~ISkinWidgetOpenList() {}
};

} // namespace AppEngine
} // namespace Zolva
