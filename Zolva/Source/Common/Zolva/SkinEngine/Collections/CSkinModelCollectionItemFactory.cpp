/*
 * Builds collection items by running a recorded template through a fresh parser, and retires
 * removed items instead of deleting them on the spot. BuildItem asks the budget, restores the
 * saved parser state, fills the item's model and puts the item in m_Items. DestroyItem takes it
 * out again, returns its charge, disconnects it and retires it. Callers bracket this work with
 * BeginResize and EndResize, which size the list.
 */
#include "Zolva/SkinEngine/Collections/CSkinModelCollectionItemFactory.h"

#include "Zolva/Core/Containers/CNamedAttributes.h"
#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/Core/Serialization/ISerialize.h"
#include "Zolva/SkinEngine/Collections/CSkinModelCollectionItem.h"
#include "Zolva/SkinEngine/Factory/CSkinModelFactory.h"
#include "Zolva/SkinEngine/Parser/CSkinParser.h"
#include "Zolva/SkinEngine/Parser/Templates/IParsedTemplate.h"
#include "Zolva/SkinEngine/Parser/Templates/IParsedTemplateInstance.h"

#include <memory>

namespace Zolva {
namespace AppEngine {

CSkinModelCollectionItemFactory::CSkinModelCollectionItemFactory(ISkinModel& parentModel,
                                                                 IParsedTemplate* itemTemplate,
                                                                 const Serialization::ISerialize& parserState)
    : m_pParentModel(&parentModel), m_Charges(parentModel.GetCollectionItemBudget()), m_pTemplate(itemTemplate),
      m_RetiredItems(parentModel.GetThreadInvoker())
{
    // Saved at construction, so an item built much later still starts from the parser state given
    // here.
    parserState.Serialize(m_ParserState);
}

CSkinModelCollectionItemFactory::~CSkinModelCollectionItemFactory()
{
    // These items are deleted directly, not retired; their charges go back when m_Charges is
    // destroyed.
    m_Items.DeleteAll();
    delete m_pTemplate;
}

int CSkinModelCollectionItemFactory::GetCount() const
{
    return m_Items.GetCount();
}

void CSkinModelCollectionItemFactory::BeginResize(int delta)
{
    m_Items.Grow(delta);
}

void CSkinModelCollectionItemFactory::EndResize(int delta)
{
    if (delta >= 0)
        return;
    // Widened before negating, because the negative of the smallest int does not fit an int; -3
    // gives 3.
    const size_t removed = static_cast<size_t>(-static_cast<long long>(delta));
    m_Items.Shrink(removed, [this](int index) { DestroyItem(index); });
}

void CSkinModelCollectionItemFactory::CreateItem(int index, const Containers::IConstNamedAttributes& attributes)
{
    BuildItem(index, attributes, false);
}

void CSkinModelCollectionItemFactory::CreateTemplateItem(int index,
                                                         const Containers::IConstNamedAttributes& attributes)
{
    BuildItem(index, attributes, true);
}

void CSkinModelCollectionItemFactory::DestroyItem(int index)
{
    CSkinModelCollectionItem* item = m_Items.Take(index);
    // An empty slot is normal, since an item refused by the budget is never put in the list.
    if (!item)
        return;
    // The charge is found by the item's address, so it goes back while the item is still alive and
    // the address cannot belong to another one.
    m_Charges.GiveBack(item);
    // Out of the parent model and following nothing from now on; its objects may still be running.
    item->Disconnect();
    m_RetiredItems.Retire(item);
}

void CSkinModelCollectionItemFactory::ReportBudget(bool report)
{
    if (Core::IMessageLog* log = report ? m_pParentModel->GetAllObjects().GetMessageLog() : nullptr)
        log->AddMessage(Core::IMessageLog::kError, m_Charges.GetLimitMessage(), 0);
}

ISkinCollectionItem* CSkinModelCollectionItemFactory::GetItem(int index)
{
    return m_Items.Get(index);
}

void CSkinModelCollectionItemFactory::BuildItem(int index, const Containers::IConstNamedAttributes& attributes,
                                                bool templateItem)
{
    if (index < 0)
        return;
    // An item already at this index goes first, so its charge is back in the budget before the new
    // one asks for a place.
    DestroyItem(index);
    bool report = false;
    if (!m_Charges.Take(templateItem, report))
    {
        ReportBudget(report);
        return;
    }
    // Owned here until it is put in the list, so an exception during the parse deletes the
    // half-built item.
    std::unique_ptr<CSkinModelCollectionItem> item(new CSkinModelCollectionItem(*m_pParentModel));
    {
        CoreUtilities::CMemMessageLog log;
        CSkinParser parser(&log);
        parser.GetPublicState().DeSerialize(m_ParserState);
        parser.LowerLimits(m_Charges.GetElementLimit(), 0);
        CSkinModelFactory factory(&log, parser, item->GetModel(), m_pParentModel);
        factory.OnModelElement(Containers::CNamedAttributes());
        if (m_pTemplate)
        {
            const std::unique_ptr<IParsedTemplateInstance> instance(m_pTemplate->Instantiate(attributes, &parser));
            instance->Run();
        }
        factory.FinishModel(templateItem);
        // Charged inside this scope because the element count is lost with the parser. An item
        // whose parse went past the budget is reported but still kept.
        m_Charges.Charge(item.get(), templateItem, parser.GetElementCount(), report);
        ReportBudget(report);
    }
    m_Items.Put(index, item.release());
}

} // namespace AppEngine
} // namespace Zolva
