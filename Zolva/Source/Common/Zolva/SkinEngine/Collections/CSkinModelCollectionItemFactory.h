#pragma once

#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/SkinEngine/Collections/CCollectionItemCharges.h"
#include "Zolva/SkinEngine/Collections/CRetiredCollectionItems.h"
#include "Zolva/SkinEngine/Collections/ISkinCollectionItemFactory.h"
#include "Zolva/SkinEngine/Collections/TCollectionItemPlaces.h"

namespace Zolva {
namespace Serialization {
class ISerialize;
}
} // namespace Zolva

namespace Zolva {
namespace AppEngine {

class CSkinModelCollectionItem;
class IParsedTemplate;
class ISkinModel;

// The item factory of a COLLECTION or FOREACH element in a model file. Every item is a CSkinModelCollectionItem
// filled by replaying the recorded template, with the item's attributes as arguments, into a parser and a model
// factory of its own (a fresh message log each, whose messages are not shown): the factory's model is the item's,
// its target the parent model, so the parent's required ids decide what is created, ids are looked up in the
// parent's dictionary, and the finished objects are published there. The parser starts from the public state
// (root folder and current file) of the parser that met the element, so relative paths resolve as they did there.
//
// Every item but the template item takes a place in the parent model's collection item budget (the parent of nested
// collections' factories is the same top model), its parse dispatches at most the elements left there, and both
// go back when it is destroyed; past the budget the place stays empty (or the item unfinished), and the first
// refusal is an Error in the parent model's log.
//
// Owns the template and its items; the collection destroys the items before the factory. A destroyed item leaves
// its place at once but is deleted later (CRetiredCollectionItems, over the parent model's thread invoker): the
// count change that removes it may come from inside a notification of the item's own objects. The parent model is
// not owned and must outlive the factory. Used on the skin model's thread.
class CSkinModelCollectionItemFactory : public virtual ISkinCollectionItemFactory
{
public:
    // Takes the template (may be null: the items are then empty models) and keeps a copy of the parser state.
    CSkinModelCollectionItemFactory(ISkinModel& parentModel, IParsedTemplate* itemTemplate,
                                    const Serialization::ISerialize& parserState);
    CSkinModelCollectionItemFactory(const CSkinModelCollectionItemFactory&) = delete;
    CSkinModelCollectionItemFactory& operator=(const CSkinModelCollectionItemFactory&) = delete;
    // Releases the template and the state; items still held are deleted as well (the collection normally
    // destroyed them already), and so are the retired ones.
    ~CSkinModelCollectionItemFactory() override;

    int GetCount() const override;
    // Growing lengthens the item array by the delta; other deltas do nothing.
    void BeginResize(int delta) override;
    void CreateItem(int index, const Containers::IConstNamedAttributes& attributes) override;
    void CreateTemplateItem(int index, const Containers::IConstNamedAttributes& attributes) override;
    // Empties the place and retires its item (disconnected now, deleted later).
    void DestroyItem(int index) override;
    ISkinCollectionItem* GetItem(int index) override;
    // Shrinking shortens the item array by -delta; other deltas do nothing.
    void EndResize(int delta) override;

    ISkinModel& GetParentModel() const { return *m_pParentModel; }
    // The items destroyed but not deleted yet.
    CRetiredCollectionItems& GetRetiredItems() { return m_RetiredItems; }

private:
    // Builds the item of the place (a place out of range is appended to); an item already there is destroyed
    // first.
    void BuildItem(int index, const Containers::IConstNamedAttributes& attributes, bool templateItem);
    // Logs the budget's Error to the parent model's log when `report` says so.
    void ReportBudget(bool report);

    TCollectionItemPlaces<CSkinModelCollectionItem> m_Items;
    ISkinModel* m_pParentModel;
    CCollectionItemCharges m_Charges;
    IParsedTemplate* m_pTemplate;
    Serialization::CMemDataObject m_ParserState;
    CRetiredCollectionItems m_RetiredItems;
};

} // namespace AppEngine
} // namespace Zolva
