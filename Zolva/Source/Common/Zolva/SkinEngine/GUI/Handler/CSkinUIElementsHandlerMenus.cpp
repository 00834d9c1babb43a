// The pop-up menus, their items and separators, and the file menus.

#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"

#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/DataModel/Objects/Actions/CAction.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/GUI/Menus/CMenu.h"
#include "Zolva/SkinEngine/Factory/TConnectCommand.h"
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
    // An element without an id, or with an empty one, cannot be referred to, so it publishes
    // nothing.
    if (!id || !*id)
        return Core::CCharString();
    Core::CCharString objectId(id);
    objectId.Append(suffix);
    // With id "files" and suffix ".Popup" the name looked up is "files.Popup". Callers take an
    // empty result as the sign not to create the object at all.
    return factory.GetRequiredIds().Contains(objectId.GetString()) ? objectId : Core::CCharString();
}

// The pieces of a ";"-separated list; consecutive separators give empty pieces. None for an absent list.
std::vector<std::string> SplitMenuList(const char* list)
{
    std::vector<std::string> pieces;
    if (!list)
        return pieces;
    std::string rest(list);
    // Each pass cuts off the text up to the next separator: "a;;b" gives "a", then "" from ";b",
    // and the remaining "b" is added after the loop. An empty but present list therefore gives one
    // empty piece, not none.
    for (std::string::size_type end; (end = rest.find(';')) != std::string::npos; rest.erase(0, end + 1))
        pieces.push_back(rest.substr(0, end));
    pieces.push_back(rest);
    return pieces;
}

// Every "*." of the text turned into ".".
std::string FileTypeExtension(std::string type)
{
    // Only the star is erased, so "*.wav" becomes ".wav" and "*.*" becomes ".*". Every pass
    // shortens the text by one character, so the loop ends.
    for (std::string::size_type at; (at = type.find("*.")) != std::string::npos;)
        type.erase(at, 1);
    return type;
}

void LogMenuError(Core::IMessageLog* log, const char* message)
{
    // Without a log the message is dropped; the callers still refuse the element by returning
    // false.
    if (log)
        log->AddMessage(Core::IMessageLog::kError, message, 0);
}

const char kItemOutsideMenu[] = "Cannot instantiate a menu item outside of a menu";

// The widget of a pop-up menu, owned by the skin model and queued for opening under the current parent, with
// id.Popup and, when asked, id.item_selected.
CPopupMenuWidget* CreateSkinPopupMenu(CSkinUIElementsHandler& handler,
                                             const Containers::IConstNamedAttributes& attributes,
                                             bool withItemSelected)
{
    CSkinModelFactory& factory = handler.GetModelFactory();
    ISkinModel& model = factory.GetModel();
    CPopupMenuWidget* widget = new CPopupMenuWidget();
    model.AddConnection(widget, true);
    handler.QueueOpenWindow(widget);
    const Core::CCharString popupId = RequiredMenuObjectId(factory, attributes, ".Popup");
    if (!popupId.IsEmpty())
    {
        DataModel::Objects::CAction* action = new DataModel::Objects::CAction(
            new Core::TCommand<CPopupMenuWidget>(widget, &CPopupMenuWidget::Popup), true);
        if (const char* name = attributes.GetValue("name"))
            action->GetInfo().SetName(name);
        model.AddConnectedAction(popupId.GetString(), action, &factory.GetRequiredIds(), true);
    }
    const Core::CCharString selectedId = RequiredMenuObjectId(factory, attributes, ".item_selected");
    // A file menu passes false here, because BeginFileSelectMenu registers this event itself for
    // both the pop-up and the submenu case.
    if (withItemSelected && !selectedId.IsEmpty())
        model.AddEvent(selectedId.GetString(), &widget->GetMenu().GetItemSelectedEvent(), &factory.GetRequiredIds(),
                       false);
    return widget;
}

} // namespace

// Opens a pop-up menu and remembers it in m_pOpenMenu, where the items and separators that follow
// attach themselves until EndPopupMenu clears it. Only one pop-up can be open at a time.
bool CSkinUIElementsHandler::BeginPopupMenu(const Containers::IConstNamedAttributes& attributes)
{
    if (m_pOpenMenu)
    {
        LogMenuError(m_pMessageLog, "Cannot instantiate a popup menu within another");
        // Its end tag closes nothing: the outer menu stays open.
        ++m_RefusedPopupMenus;
        return false;
    }
    CPopupMenuWidget* widget = CreateSkinPopupMenu(*this, attributes, true);
    m_pOpenMenu = &widget->GetMenu();
    return true;
}

// Matches end tags to begin tags by counting the refused ones. With one menu nested in another,
// the inner begin raises the count to 1, the inner end lowers it to 0 and the outer end then
// clears m_pOpenMenu.
bool CSkinUIElementsHandler::EndPopupMenu()
{
    if (m_RefusedPopupMenus > 0)
        --m_RefusedPopupMenus;
    else
        m_pOpenMenu = nullptr;
    return true;
}

// Adds an item under the innermost open item or, if there is none, directly to the open menu. The
// item then goes on the stack, so that elements nested in it find it as their parent.
bool CSkinUIElementsHandler::BeginMenuItem(const Containers::IConstNamedAttributes& attributes)
{
    if (!m_pOpenMenu && m_OpenMenuItemStack.empty())
    {
        LogMenuError(m_pMessageLog, kItemOutsideMenu);
        return false;
    }
    CMenuItemConnect* parent = m_OpenMenuItemStack.empty() ? nullptr : m_OpenMenuItemStack.back();
    // An item becomes a submenu holder only once something is nested in it, and before that child
    // is constructed.
    if (parent)
        parent->MakeSubMenuHolder();
    // Exactly one of menu and parent is non-null: a nested item reaches the menu through its
    // parent.
    CMenuItemConnect* item = new CMenuItemConnect(m_ModelFactory, parent ? nullptr : m_pOpenMenu, parent, false);
    item->SetName(attributes.GetValue("name"));
    item->SetActionId(attributes.GetValue("action_id"));
    item->SetCheckedParamId(attributes.GetValue("checked_param_id"));
    m_ModelFactory.AddLinkCommand(item);
    // The stack only borrows the item, which has been handed to the factory as a link command;
    // EndMenuItem pops it without deleting it.
    m_OpenMenuItemStack.push_back(item);
    return true;
}

bool CSkinUIElementsHandler::EndMenuItem()
{
    // A refused item was never pushed, but refusal happens only while the stack is empty, so its
    // end tag finds nothing to pop and cannot remove another item.
    if (!m_OpenMenuItemStack.empty())
        m_OpenMenuItemStack.pop_back();
    return true;
}

// Finds its place as BeginMenuItem does, but is not pushed on the stack, since a separator holds
// no children.
bool CSkinUIElementsHandler::BeginMenuSeparator(const Containers::IConstNamedAttributes&)
{
    if (!m_pOpenMenu && m_OpenMenuItemStack.empty())
    {
        LogMenuError(m_pMessageLog, kItemOutsideMenu);
        return false;
    }
    CMenuItemConnect* parent = m_OpenMenuItemStack.empty() ? nullptr : m_OpenMenuItemStack.back();
    if (parent)
        parent->MakeSubMenuHolder();
    m_ModelFactory.AddLinkCommand(new CMenuItemConnect(m_ModelFactory, parent ? nullptr : m_pOpenMenu, parent, true));
    return true;
}

// Creates a menu of files and the builder that fills it. Inside an open menu or item it becomes
// the submenu of a new item; elsewhere it is a pop-up of its own. In neither case is it made the
// open menu or pushed on the item stack, so later elements do not attach to it.
bool CSkinUIElementsHandler::BeginFileSelectMenu(const Containers::IConstNamedAttributes& attributes)
{
    GUI::IMenu* filled = nullptr;
    const char* name = attributes.GetValue("name");
    if (m_pOpenMenu || !m_OpenMenuItemStack.empty())
    {
        CMenuItemConnect* parent = m_OpenMenuItemStack.empty() ? nullptr : m_OpenMenuItemStack.back();
        if (parent)
            parent->MakeSubMenuHolder();
        CMenuItemConnect* item = new CMenuItemConnect(m_ModelFactory, parent ? nullptr : m_pOpenMenu, parent, false);
        item->SetName(name);
        item->SetCheckedParamId(attributes.GetValue("checked_param_id"));
        filled = new GUI::CMenu(name);
        item->SetSubMenu(filled);
        m_ModelFactory.AddLinkCommand(item);
    }
    else
        filled = &CreateSkinPopupMenu(*this, attributes, false)->GetMenu();

    ISkinModel& model = m_ModelFactory.GetModel();
    CDirectoryMenuBuilder* builder = new CDirectoryMenuBuilder(*filled);
    for (const std::string& folder : SplitMenuList(attributes.GetValue("directories")))
        builder->AddFolder(folder.c_str());
    for (const std::string& type : SplitMenuList(attributes.GetValue("file_types")))
    {
        const std::string extension = FileTypeExtension(type);
        // A wildcard cancels the whole filter, including types already added: "*.wav;*.*" adds
        // ".wav", then clears the list and stops, leaving any later types unread.
        if (extension == ".*")
        {
            builder->ClearFileTypes();
            break;
        }
        builder->AddFileType(extension.c_str());
    }
    builder->SetRootFolder(attributes.GetValue("root_path"));
    // The builder goes to the model in the same way as the pop-up widget does; the commands and
    // the action below refer to it by pointer and do not own it.
    model.AddConnection(builder, true);

    typedef TConnectCommand<CDirectoryMenuBuilder, CDirectoryMenuBuilder::WritableString> CStringConnect;
    if (const char* pathId = attributes.GetValue("file_path_string_id"))
        m_ModelFactory.AddLinkCommand(new CStringConnect(m_ModelFactory.GetObjectsDictionary(), builder,
                                                         &CDirectoryMenuBuilder::SetFilePathString, pathId));
    if (const char* nameId = attributes.GetValue("file_name_string_id"))
        m_ModelFactory.AddLinkCommand(new CStringConnect(m_ModelFactory.GetObjectsDictionary(), builder,
                                                         &CDirectoryMenuBuilder::SetFileNameString, nameId));

    const Core::CCharString refreshId = RequiredMenuObjectId(m_ModelFactory, attributes, ".Refresh");
    // The builder is refreshed once below in any case; this action lets the skin repeat that on
    // demand, and exists only if something requires its id.
    if (!refreshId.IsEmpty())
    {
        DataModel::Objects::CAction* refresh = new DataModel::Objects::CAction(
            new Core::TCommand<CDirectoryMenuBuilder>(builder, &CDirectoryMenuBuilder::Refresh), true);
        refresh->GetInfo().SetName("Refresh");
        model.AddAction(refreshId.GetString(), refresh, &m_ModelFactory.GetRequiredIds(), true);
    }
    const Core::CCharString selectionId = RequiredMenuObjectId(m_ModelFactory, attributes, ".selected_file_index");
    if (!selectionId.IsEmpty())
    {
        DataModel::Objects::CCaptureParam* selection = new DataModel::Objects::CCaptureParam();
        DataModel::Objects::CParamInfo& info = selection->GetParamInfo();
        info.SetName("Selection");
        // The range starts as the single value -1, which is also the default and, through SetValue
        // below, the current value when the builder receives the parameter.
        info.SetMin(-1);
        info.SetMax(-1);
        info.SetDefaultValue(-1);
        info.SetType(DataModel::Objects::ParamTypeInteger);
        selection->SetValue(info.GetDefaultValue());
        builder->SetSelectionParam(selection);
        model.AddParam(selectionId.GetString(), selection, &m_ModelFactory.GetRequiredIds(), true);
    }
    const Core::CCharString selectedId = RequiredMenuObjectId(m_ModelFactory, attributes, ".item_selected");
    // The event comes from the menu being filled, so it works alike for a submenu and for a
    // pop-up.
    if (!selectedId.IsEmpty())
        model.AddEvent(selectedId.GetString(), &filled->GetItemSelectedEvent(), &m_ModelFactory.GetRequiredIds(),
                       false);
    // The first fill comes last, once the folders, file types, root folder and selection parameter
    // have been given to the builder.
    builder->Refresh();
    return true;
}

} // namespace AppEngine
} // namespace Zolva
