/*
 * Builds the menus of a skin: pop-up menus, their items and separators, and menus filled from
 * folders on disk. The handler holds the shared state, namely the open menu, the stack of open
 * items and a count of refused pop-up menus, and each begin reads it to decide where its object
 * goes. Items and separators are handed to the factory as link commands, while pop-up widgets and
 * folder builders are added to the model as connections. Extra actions, params and events are
 * published only for ids that the model requires.
 */
#include "Zolva/SkinEngine/GUI/Handler/Creators/CMenuElementCreator.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinWidgetAttach.h"

#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/DataModel/Objects/Actions/CAction.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/GUI/Menus/CMenu.h"
#include "Zolva/SkinEngine/Factory/TConnectCommand.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"
#include "Zolva/SkinEngine/GUI/Handler/Menus/CDirectoryMenuBuilder.h"
#include "Zolva/SkinEngine/GUI/Handler/Menus/CMenuItemConnect.h"
#include "Zolva/SkinEngine/GUI/Handler/Menus/CPopupMenuWidget.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Objects/ISkinModelExposure.h"
#include <string>
#include <vector>

namespace Zolva {
namespace AppEngine {

namespace {

// id + suffix when the element has a non-empty "id" and the model's required ids contain it; else empty.
Core::CCharString RequiredMenuObjectId(CSkinModelFactory& factory, const Containers::IConstNamedAttributes& attributes,
                                       const char* suffix)
{
    const char* id = attributes.GetValue("id");
    if (!id || !*id)
        return Core::CCharString();
    // For the id "files" and the suffix ".Refresh" the candidate is "files.Refresh". An empty
    // result tells the caller to create nothing, which avoids objects that no one has asked for.
    Core::CCharString objectId(id);
    objectId.Append(suffix);
    return factory.GetRequiredIds().Contains(objectId.GetString()) ? objectId : Core::CCharString();
}

// The pieces of a ";"-separated list; consecutive separators give empty pieces. None for an absent list.
std::vector<std::string> SplitMenuList(const char* list)
{
    std::vector<std::string> pieces;
    if (!list)
        return pieces;
    std::string rest(list);
    // Each pass cuts one piece off the front together with its separator, and the remainder is
    // added after the loop. "a;;b" gives "a", "" and "b"; "a;" gives "a" and ""; an empty text
    // gives one empty piece.
    for (std::string::size_type end; (end = rest.find(';')) != std::string::npos; rest.erase(0, end + 1))
        pieces.push_back(rest.substr(0, end));
    pieces.push_back(rest);
    return pieces;
}

// Every "*." of the text turned into ".".
std::string FileTypeExtension(std::string type)
{
    // Each pass removes one asterisk, so the loop ends: "*.wav" becomes ".wav" and "*.*" becomes
    // ".*", the form the caller tests for. A text without "*." comes back unchanged.
    for (std::string::size_type at; (at = type.find("*.")) != std::string::npos;)
        type.erase(at, 1);
    return type;
}

void LogMenuError(Core::IMessageLog* log, const char* message)
{
    if (log)
        log->AddMessage(Core::IMessageLog::kError, message, 0);
}

const char kItemOutsideMenu[] = "Cannot instantiate a menu item outside of a menu";

// The widget of a pop-up menu, owned by the skin model and queued for opening under the current parent, with
// id.Popup and, when asked, id.item_selected.
CPopupMenuWidget* CreateSkinPopupMenu(CSkinUIElementsHandler& handler,
                                      const Containers::IConstNamedAttributes& attributes, bool withItemSelected)
{
    CSkinModelFactory& factory = handler.GetModelFactory();
    ISkinModel& model = factory.GetModel();
    CPopupMenuWidget* widget = new CPopupMenuWidget();
    // The model receives the widget before anything else is registered, because the action and the
    // event below hold pointers to the widget and to its menu.
    model.AddConnection(widget, true);
    handler.GetWidgetAttach().QueueOpenWindow(widget);
    const Core::CCharString popupId = RequiredMenuObjectId(factory, attributes, ".Popup");
    // The action opens the menu by calling Popup on the widget. Its display name is set before it
    // is registered, and stays untouched when the element has no "name".
    if (!popupId.IsEmpty())
    {
        DataModel::Objects::CAction* action = new DataModel::Objects::CAction(
            new Core::TCommand<CPopupMenuWidget>(widget, &CPopupMenuWidget::Popup), true);
        if (const char* name = attributes.GetValue("name"))
            action->GetInfo().SetName(name);
        model.AddConnectedAction(popupId.GetString(), action, &factory.GetRequiredIds(), true);
    }
    const Core::CCharString selectedId = RequiredMenuObjectId(factory, attributes, ".item_selected");
    // The flag lets FILE_SELECT_MENU decline this event: it registers the same id itself, for a
    // sub-menu and a pop-up alike, and would otherwise do so twice.
    if (withItemSelected && !selectedId.IsEmpty())
        model.AddEvent(selectedId.GetString(), &widget->GetMenu().GetItemSelectedEvent(), &factory.GetRequiredIds(),
                       false);
    return widget;
}

// The open menu item that receives a new item, made a sub-menu holder, or null when the item goes into the open
// menu itself. Outside any menu: "Cannot instantiate a menu item outside of a menu" (Error) and false.
bool OpenMenuItemParent(CSkinUIElementsHandler& handler, CSkinUIElementsHandler::CMenuItemConnect*& parent)
{
    // Either an open menu or an open item is enough to accept the new entry. On refusal the parent
    // is left as the caller set it.
    if (!handler.GetOpenMenu() && handler.GetOpenMenuItemStack().empty())
    {
        LogMenuError(handler.GetMessageLog(), kItemOutsideMenu);
        return false;
    }
    // The innermost open item takes precedence over the open menu. An item nested in "File"
    // therefore gets "File" as its parent, and only entries at the top level see null here.
    parent = handler.GetOpenMenuItemStack().empty() ? nullptr : handler.GetOpenMenuItemStack().back();
    if (parent)
        parent->MakeSubMenuHolder();
    return true;
}

} // namespace

// A null end marks an element that leaves nothing open in the handler, so it has no state to undo.
const CMenuElementCreator::SElement CMenuElementCreator::kElements[] = {
    {"POPUP_MENU", &CMenuElementCreator::BeginPopupMenu, &CMenuElementCreator::EndPopupMenu, {}},
    {"MENU_ITEM",
     &CMenuElementCreator::BeginMenuItem,
     &CMenuElementCreator::EndMenuItem,
     {"action_id", "action", "checked_param_id"}},
    {"MENU_SEPARATOR", &CMenuElementCreator::BeginMenuSeparator, nullptr, {}},
    {"FILE_SELECT_MENU",
     &CMenuElementCreator::BeginFileSelectMenu,
     nullptr,
     {"file_path_string_id", "file_name_string_id", "checked_param_id"}},
};

bool CMenuElementCreator::BeginPopupMenu(const Containers::IConstNamedAttributes& attributes)
{
    // The test comes before anything is created, so a refused pop-up leaves no widget behind and
    // the outer menu remains the target of the items that follow.
    if (Handler().GetOpenMenu())
    {
        LogMenuError(Handler().GetMessageLog(), "Cannot instantiate a popup menu within another");
        // Its end tag closes nothing: the outer menu stays open.
        ++Handler().GetRefusedPopupMenus();
        return false;
    }
    CPopupMenuWidget* widget = CreateSkinPopupMenu(Handler(), attributes, true);
    // From here on, items and separators are accepted, until EndPopupMenu sets this pointer back
    // to null.
    Handler().GetOpenMenu() = &widget->GetMenu();
    return true;
}

bool CMenuElementCreator::EndPopupMenu()
{
    // Refused menus close first because they are the inner ones. With one refused pop-up inside an
    // open one, the first end brings the count from 1 to 0 and the second end closes the outer
    // menu.
    if (Handler().GetRefusedPopupMenus() > 0)
        --Handler().GetRefusedPopupMenus();
    else
        Handler().GetOpenMenu() = nullptr;
    return true;
}

bool CMenuElementCreator::BeginMenuItem(const Containers::IConstNamedAttributes& attributes)
{
    CSkinUIElementsHandler::CMenuItemConnect* parent = nullptr;
    if (!OpenMenuItemParent(Handler(), parent))
        return false;
    // The item gets either the menu or the parent item, never both, so it is inserted in one place
    // only. The last argument is false for an item and true for a separator.
    CSkinUIElementsHandler::CMenuItemConnect* item = new CSkinUIElementsHandler::CMenuItemConnect(
        Factory(), parent ? nullptr : Handler().GetOpenMenu(), parent, false);
    item->SetName(attributes.GetValue("name"));
    item->SetActionId(attributes.GetValue("action_id"));
    item->SetCheckedParamId(attributes.GetValue("checked_param_id"));
    Factory().AddLinkCommand(item);
    // While the item is on the stack, entries nested in the element take it as their parent;
    // EndMenuItem takes it off again.
    Handler().GetOpenMenuItemStack().push_back(item);
    return true;
}

bool CMenuElementCreator::EndMenuItem()
{
    // A refused item was never pushed, and refusal happens only while the stack is empty, so its
    // end finds nothing to pop.
    if (!Handler().GetOpenMenuItemStack().empty())
        Handler().GetOpenMenuItemStack().pop_back();
    return true;
}

bool CMenuElementCreator::BeginMenuSeparator(const Containers::IConstNamedAttributes&)
{
    CSkinUIElementsHandler::CMenuItemConnect* parent = nullptr;
    if (!OpenMenuItemParent(Handler(), parent))
        return false;
    // The separator is not pushed on the item stack, so the entries after it still go to the same
    // parent or menu.
    Factory().AddLinkCommand(new CSkinUIElementsHandler::CMenuItemConnect(
        Factory(), parent ? nullptr : Handler().GetOpenMenu(), parent, true));
    return true;
}

bool CMenuElementCreator::BeginFileSelectMenu(const Containers::IConstNamedAttributes& attributes)
{
    GUI::IMenu* filled = nullptr;
    const char* name = attributes.GetValue("name");
    // OpenMenuItemParent is not used here because being outside a menu is no error for this
    // element: it then gets a pop-up menu of its own.
    if (Handler().GetOpenMenu() || !Handler().GetOpenMenuItemStack().empty())
    {
        CSkinUIElementsHandler::CMenuItemConnect* parent =
            Handler().GetOpenMenuItemStack().empty() ? nullptr : Handler().GetOpenMenuItemStack().back();
        if (parent)
            parent->MakeSubMenuHolder();
        CSkinUIElementsHandler::CMenuItemConnect* item = new CSkinUIElementsHandler::CMenuItemConnect(
            Factory(), parent ? nullptr : Handler().GetOpenMenu(), parent, false);
        item->SetName(name);
        item->SetCheckedParamId(attributes.GetValue("checked_param_id"));
        // The item holds an initially empty sub-menu that the builder fills. The item is not
        // pushed on the stack, since this element has no end to take it off.
        filled = new GUI::CMenu(name);
        item->SetSubMenu(filled);
        Factory().AddLinkCommand(item);
    }
    else
        filled = &CreateSkinPopupMenu(Handler(), attributes, false)->GetMenu();

    ISkinModel& model = Factory().GetModel();
    // Both branches end with a menu in filled, so the builder works the same way for a sub-menu
    // and for a pop-up.
    CDirectoryMenuBuilder* builder = new CDirectoryMenuBuilder(*filled);
    for (const std::string& folder : SplitMenuList(attributes.GetValue("directories")))
        builder->AddFolder(folder.c_str());
    for (const std::string& type : SplitMenuList(attributes.GetValue("file_types")))
    {
        const std::string extension = FileTypeExtension(type);
        // "*.*" cancels any filter: for "*.wav;*.*;*.aif" the type ".wav" is added and then
        // cleared, and ".aif" is never reached.
        if (extension == ".*")
        {
            builder->ClearFileTypes();
            break;
        }
        builder->AddFileType(extension.c_str());
    }
    builder->SetRootFolder(attributes.GetValue("root_path"));
    // Added before the link commands and the refresh action, which all keep a pointer to the
    // builder.
    model.AddConnection(builder, true);

    typedef TConnectCommand<CDirectoryMenuBuilder, CDirectoryMenuBuilder::WritableString> CStringConnect;
    // The id is given to a link command together with the setter, so the builder receives the
    // string object through the command and not from a lookup made here.
    if (const char* pathId = attributes.GetValue("file_path_string_id"))
        Factory().AddLinkCommand(new CStringConnect(Factory().GetObjectsDictionary(), builder,
                                                    &CDirectoryMenuBuilder::SetFilePathString, pathId));
    if (const char* nameId = attributes.GetValue("file_name_string_id"))
        Factory().AddLinkCommand(new CStringConnect(Factory().GetObjectsDictionary(), builder,
                                                    &CDirectoryMenuBuilder::SetFileNameString, nameId));

    const Core::CCharString refreshId = RequiredMenuObjectId(Factory(), attributes, ".Refresh");
    if (!refreshId.IsEmpty())
    {
        DataModel::Objects::CAction* refresh = new DataModel::Objects::CAction(
            new Core::TCommand<CDirectoryMenuBuilder>(builder, &CDirectoryMenuBuilder::Refresh), true);
        refresh->GetInfo().SetName("Refresh");
        model.AddAction(refreshId.GetString(), refresh, &Factory().GetRequiredIds(), true);
    }
    const Core::CCharString selectionId = RequiredMenuObjectId(Factory(), attributes, ".selected_file_index");
    if (!selectionId.IsEmpty())
    {
        DataModel::Objects::CCaptureParam* selection = new DataModel::Objects::CCaptureParam();
        // The range starts as -1 to -1 with -1 as the default, so the param holds -1 as its only
        // possible value at the outset. The value is set after the descriptor because it is taken
        // from the default.
        DataModel::Objects::CParamInfo& info = selection->GetParamInfo();
        info.SetName("Selection");
        info.SetMin(-1);
        info.SetMax(-1);
        info.SetDefaultValue(-1);
        info.SetType(DataModel::Objects::ParamTypeInteger);
        selection->SetValue(info.GetDefaultValue());
        // The builder gets the param before the Refresh at the end, so the first fill already has
        // it at hand.
        builder->SetSelectionParam(selection);
        model.AddParam(selectionId.GetString(), selection, &Factory().GetRequiredIds(), true);
    }
    const Core::CCharString selectedId = RequiredMenuObjectId(Factory(), attributes, ".item_selected");
    if (!selectedId.IsEmpty())
        model.AddEvent(selectedId.GetString(), &filled->GetItemSelectedEvent(), &Factory().GetRequiredIds(), false);
    // Runs last, once the folders, file types, root folder and selection param are in place; an
    // earlier call would fill the menu without them.
    builder->Refresh();
    return true;
}

} // namespace AppEngine
} // namespace Zolva
