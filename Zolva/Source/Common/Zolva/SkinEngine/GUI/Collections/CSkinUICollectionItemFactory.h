#pragma once

#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/SkinEngine/Collections/CCollectionItemCharges.h"
#include "Zolva/SkinEngine/Collections/CRetiredCollectionItems.h"
#include "Zolva/SkinEngine/Collections/ISkinCollectionItemFactory.h"
#include "Zolva/SkinEngine/Collections/TCollectionItemPlaces.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"

#include <vector>

namespace Zolva {
namespace GUI {
class CResourcesManager;
}
namespace Serialization {
class ISerialize;
}
} // namespace Zolva

namespace Zolva {
namespace AppEngine {

class CSkinParser;
class CSkinUICollectionItem;
class IParsedTemplate;
class ISkinUI;
class ISkinWidgetOpenList;

// The item factory of a COLLECTION or FOREACH element in a skin file. Every item is a CSkinUICollectionItem, a
// small skin filled by replaying the recorded template, with the item's attributes as arguments, into a parser
// and an elements handler of its own (a fresh message log each). The handler's model factory builds into the
// item's model with the parent skin's model as target; its widgets go into the layout group, table and parents
// that were current where the collection element stood.
//
// Handler states chain the items: item i starts from state i, and the state in which its handler ends becomes
// state i + 1, so each item continues where the previous one ended (insertion point, current row, previous
// sibling) and item 0 where the collection element stood. There is always one state more than there are places:
// shrinking drops the states of the removed places and keeps the one the last remaining item ended in.
//
// The collection's layout group does not lay itself out between BeginResize and EndResize: EndResize gives it back
// its automatic-layout flag, which lays it out once per count change. Items report nothing on their own: the
// Errors logged by every item built during one count change are shown together in one "Skin Parsing Error" box
// when the change ends (errors only). An item with errors stays in the collection all the same.
//
// A normal item's widgets are queued on the factory's widget open list, when one is set (the list of the handler
// that is still parsing the enclosing skin); without one the item's handler opens them itself at its end. A
// template item's widgets are made but never opened or connected to the model.
//
// Every item but the template item takes a place in the collection item budget of the parent skin's model (the
// parent of nested collections' factories is the same top skin), its parse dispatches at most the elements left
// there, and both go back when it is destroyed; past the budget the place stays empty (or the item unfinished),
// and the first refusal is an Error shown with the items' errors.
//
// Owns the template, the stored parser state and the handler states; its items are destroyed by the collection
// before the factory (any left are deleted with it). A destroyed item leaves its place, the open list and the
// layout at once but is deleted later (CRetiredCollectionItems, over the parent skin model's thread invoker): the
// count change that removes it may come from inside a notification of the item's own objects. The parent skin, the resources manager and the open list are
// not owned. Used on the skin's thread.
class CSkinUICollectionItemFactory : public virtual ISkinCollectionItemFactory
{
public:
    // Takes the template (may be null: the items are then empty skins), keeps a copy of the handler state for
    // item 0 and of the parser state (root folder and current file) to start every item's parser from.
    CSkinUICollectionItemFactory(ISkinUI& parentSkinUI, IParsedTemplate* itemTemplate,
                                 GUI::CResourcesManager& resourcesManager,
                                 const CSkinUIElementsHandler::CHandlerState& handlerState,
                                 const Serialization::ISerialize& parserState);
    CSkinUICollectionItemFactory(const CSkinUICollectionItemFactory&) = delete;
    CSkinUICollectionItemFactory& operator=(const CSkinUICollectionItemFactory&) = delete;
    ~CSkinUICollectionItemFactory() override;

    // Where normal items queue their widgets from now on; null: each item's handler opens its own.
    void SetWidgetOpenList(ISkinWidgetOpenList* openList) { m_pWidgetOpenList = openList; }
    ISkinWidgetOpenList* GetWidgetOpenList() const { return m_pWidgetOpenList; }

    int GetCount() const override;
    // Switches the layout group's automatic layout off (keeping its flag); growing appends delta default states
    // and delta empty places.
    void BeginResize(int delta) override;
    void CreateItem(int index, const Containers::IConstNamedAttributes& attributes) override;
    void CreateTemplateItem(int index, const Containers::IConstNamedAttributes& attributes) override;
    // The open list (when set) forgets the widgets the item opened; then the item is deleted and its place
    // emptied.
    void DestroyItem(int index) override;
    ISkinCollectionItem* GetItem(int index) override;
    // Gives the layout group back its automatic-layout flag; shrinking drops the last -delta states and places.
    // Then the errors of the items built since BeginResize are shown, when there are any.
    void EndResize(int delta) override;

    // The item of the place as built here, or null.
    CSkinUICollectionItem* GetUIItem(int index) const;
    int GetHandlerStateCount() const { return static_cast<int>(m_HandlerStates.size()); }
    const CSkinUIElementsHandler::CHandlerState& GetHandlerState(int index) const
    {
        return m_HandlerStates[static_cast<size_t>(index)];
    }
    ISkinUI& GetParentSkinUI() const { return *m_pParentSkinUI; }
    // The items destroyed but not deleted yet.
    CRetiredCollectionItems& GetRetiredItems() { return m_RetiredItems; }

protected:
    // Called for each item once its handler is made, before anything is replayed: a factory for skins with
    // elements of their own registers their handlers here. Nothing here.
    virtual void PrepareItemHandler(CSkinUIElementsHandler& handler, CSkinParser& parser);

private:
    // Builds the item of the place (a place out of range is appended to); an item already there is destroyed
    // first.
    void BuildItem(int index, const Containers::IConstNamedAttributes& attributes, bool templateItem);
    // Keeps the item log's Errors for the report of the running count change (shown at once outside of one).
    void GatherErrors(const CoreUtilities::CMemMessageLog& itemLog);
    void ShowGatheredErrors();
    Layout::IGroupLayoutCell* GetLayoutGroup() const;


    ISkinUI* m_pParentSkinUI;
    IParsedTemplate* m_pTemplate;
    GUI::CResourcesManager* m_pResourcesManager;
    Serialization::CMemDataObject m_ParserState;
    bool m_SavedAutoLayout;
    ISkinWidgetOpenList* m_pWidgetOpenList;
    std::vector<CSkinUIElementsHandler::CHandlerState> m_HandlerStates;
    TCollectionItemPlaces<CSkinUICollectionItem> m_Items;
    // What the items took from the collection item budget of the parent skin's model.
    CCollectionItemCharges m_Charges;
    // Nesting of BeginResize / EndResize, and the Errors of the items built in the running count change.
    int m_ResizeDepth;
    CoreUtilities::CMemMessageLog m_GatheredErrors;
    // Destroyed items, deleted once nothing that ran when they went can still reach them.
    CRetiredCollectionItems m_RetiredItems;
};

} // namespace AppEngine
} // namespace Zolva
