#pragma once

#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/Core/Core/Events/IDisconnect.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureParam.h"

namespace Zolva {
namespace GUI {
class IMenu;
} // namespace GUI

namespace AppEngine {

// The check mark of one menu item that follows a parameter: checked while the parameter's value is not 0. It
// listens to the parameter's value-changed event from construction until Disconnect or destruction. Neither the
// parameter nor the menu is owned; the skin model owns the listener and disconnects it at unload. GUI thread only.
class CMenuItemCheckListener : public Core::ICommand, public Core::IDisconnect
{
public:
    CMenuItemCheckListener(DataModel::Objects::IConstCaptureParam& param, GUI::IMenu& menu, int itemIndex);
    ~CMenuItemCheckListener() override;
    CMenuItemCheckListener(const CMenuItemCheckListener&) = delete;
    CMenuItemCheckListener& operator=(const CMenuItemCheckListener&) = delete;

    // Sets the item's check mark from the parameter's value, when both parameter and menu are set.
    void Execute() override;
    // Stops listening and forgets the parameter and the menu.
    void Disconnect() override;

private:
    DataModel::Objects::IConstCaptureParam* m_pParam;
    GUI::IMenu* m_pMenu;
    int m_ItemIndex;
};

} // namespace AppEngine
} // namespace Zolva
