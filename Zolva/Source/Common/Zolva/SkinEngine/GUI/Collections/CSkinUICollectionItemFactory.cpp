/*
 * Builds collection items from a parsed template, each with a parser and elements handler that
 * live only for the build. A resize goes through BeginResize, the creation of the new items and
 * EndResize, with the group's automatic layout off until the end. The handler states chain the
 * items: slot i holds the state item i starts from, and building it fills slot i + 1, so new items
 * must be created in rising order. Errors gather until the outermost resize ends.
 */
#include "Zolva/SkinEngine/GUI/Collections/CSkinUICollectionItemFactory.h"

#include "Zolva/Core/Containers/CNamedAttributes.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/Serialization/ISerialize.h"
#include "Zolva/Graphics/Layout/IGroupLayoutCell.h"
#include "Zolva/SkinEngine/GUI/Collections/CSkinUICollectionItem.h"
#include "Zolva/SkinEngine/GUI/Handler/ISkinWidgetOpenList.h"
#include "Zolva/SkinEngine/GUI/SkinParsingReport.h"
#include "Zolva/SkinEngine/Parser/CSkinParser.h"
#include "Zolva/SkinEngine/Parser/Templates/IParsedTemplate.h"
#include "Zolva/SkinEngine/Parser/Templates/IParsedTemplateInstance.h"

#include <memory>

namespace Zolva {
namespace AppEngine {

// Takes ownership of the template. The states start with a single slot, the place of the
// collection element itself, so there is one more state than items. The parser state is saved
// because each item's parser is restored from it.
CSkinUICollectionItemFactory::CSkinUICollectionItemFactory(ISkinUI& parentSkinUI, IParsedTemplate* itemTemplate,
                                                           GUI::CResourcesManager& resourcesManager,
                                                           const CSkinUIElementsHandler::CHandlerState& handlerState,
                                                           const Serialization::ISerialize& parserState)
    : m_pParentSkinUI(&parentSkinUI), m_pTemplate(itemTemplate), m_pResourcesManager(&resourcesManager),
      m_SavedAutoLayout(true), m_pWidgetOpenList(nullptr), m_HandlerStates(1, handlerState),
      m_Charges(parentSkinUI.GetSkinModel().GetCollectionItemBudget()), m_ResizeDepth(0),
      m_RetiredItems(parentSkinUI.GetSkinModel().GetThreadInvoker())
{
    parserState.Serialize(m_ParserState);
}

CSkinUICollectionItemFactory::~CSkinUICollectionItemFactory()
{
    m_Items.DeleteAll();
    delete m_pTemplate;
}

int CSkinUICollectionItemFactory::GetCount() const
{
    return m_Items.GetCount();
}

Layout::IGroupLayoutCell* CSkinUICollectionItemFactory::GetLayoutGroup() const
{
    return m_HandlerStates.empty() ? nullptr : m_HandlerStates.front().m_pContainer;
}

void CSkinUICollectionItemFactory::BeginResize(int delta)
{
    // A resize started while one runs (an item changing the count) leaves the flag saved by the outer one.
    if (m_ResizeDepth++ == 0)
    {
        if (Layout::IGroupLayoutCell* group = GetLayoutGroup())
        {
            m_SavedAutoLayout = group->IsAutoUpdate();
            group->SetAutoUpdate(false);
        }
    }
    // Growing makes room before the items are built: with 2 items and a delta of 3, the states go
    // from 3 to 6. A negative delta changes nothing here; EndResize does the removal.
    if (delta >= 1)
    {
        m_HandlerStates.resize(m_HandlerStates.size() + static_cast<size_t>(delta));
        m_Items.Grow(delta);
    }
}

void CSkinUICollectionItemFactory::EndResize(int delta)
{
    // Read before the depth is lowered. A depth of 0, from a call without BeginResize, counts as
    // outermost too.
    const bool outermost = m_ResizeDepth <= 1;
    if (m_ResizeDepth > 0)
        --m_ResizeDepth;
    if (outermost)
    {
        if (Layout::IGroupLayoutCell* group = GetLayoutGroup())
            group->SetAutoUpdate(m_SavedAutoLayout);
    }
    if (delta < 0)
    {
        // Widened before the negation, because negating the smallest int would overflow. With 3
        // states and 9 items to remove, only 2 states are dropped.
        size_t removed = static_cast<size_t>(-static_cast<long long>(delta));
        // The first state (where the collection element stood) always stays.
        const size_t states = removed < m_HandlerStates.size() ? removed : m_HandlerStates.size() - 1;
        m_HandlerStates.resize(m_HandlerStates.size() - states);
        m_Items.Shrink(removed, [this](int index) { DestroyItem(index); });
    }
    // Comes last, when items and states already match the new count, since the message box may let
    // another resize begin.
    if (outermost)
        ShowGatheredErrors();
}

void CSkinUICollectionItemFactory::CreateItem(int index, const Containers::IConstNamedAttributes& attributes)
{
    BuildItem(index, attributes, false);
}

void CSkinUICollectionItemFactory::CreateTemplateItem(int index, const Containers::IConstNamedAttributes& attributes)
{
    BuildItem(index, attributes, true);
}

// Does nothing for an empty slot. The slot is emptied before the item is disconnected, so code
// reached from there no longer finds the item by its index. Retiring replaces deletion because the
// item's objects may be in use.
void CSkinUICollectionItemFactory::DestroyItem(int index)
{
    CSkinUICollectionItem* item = GetUIItem(index);
    if (!item)
        return;
    if (m_pWidgetOpenList)
        item->GetSkinData().RemoveFromOpenList(*m_pWidgetOpenList);
    m_Items.Take(index);
    m_Charges.GiveBack(item);
    // Out of the parent skin and its layout, following nothing from now on; its objects may still be running.
    item->Disconnect();
    m_RetiredItems.Retire(item);
}

ISkinCollectionItem* CSkinUICollectionItemFactory::GetItem(int index)
{
    return GetUIItem(index);
}

CSkinUICollectionItem* CSkinUICollectionItemFactory::GetUIItem(int index) const
{
    return m_Items.Get(index);
}

// Replaces whatever stands at the index; a negative index is ignored. If the budget refuses the
// item, the slot stays empty.
void CSkinUICollectionItemFactory::BuildItem(int index, const Containers::IConstNamedAttributes& attributes,
                                             bool templateItem)
{
    if (index < 0)
        return;
    DestroyItem(index);
    bool report = false;
    if (!m_Charges.Take(templateItem, report))
    {
        if (report)
            m_GatheredErrors.AddMessage(Core::IMessageLog::kError, m_Charges.GetLimitMessage(), 0);
        // Outside a resize no EndResize will follow to show the errors, so they are shown at once.
        if (m_ResizeDepth == 0)
            ShowGatheredErrors();
        return;
    }
    std::unique_ptr<CSkinUICollectionItem> item(new CSkinUICollectionItem(*m_pParentSkinUI));
    {
        // The block ends the handler, parser and log before the item is stored and before a
        // message box can open.
        CoreUtilities::CMemMessageLog log;
        CSkinParser parser(&log);
        parser.GetPublicState().DeSerialize(m_ParserState);
        // Applied after the saved state is restored, so that the item's element limit acts on top
        // of it.
        parser.LowerLimits(m_Charges.GetElementLimit(), 0);
        CSkinUIElementsHandler handler(&log, parser, item->GetSkinData(), *m_pResourcesManager, m_pParentSkinUI);
        PrepareItemHandler(handler, parser);
        // A template item keeps its widgets in its own handler, which deletes them unopened.
        if (!templateItem)
            handler.SetWidgetOpenList(m_pWidgetOpenList);
        // A place beyond the states (not made by BeginResize) starts from the last state there is.
        const size_t state = static_cast<size_t>(index) < m_HandlerStates.size() ? static_cast<size_t>(index)
                                                                                  : m_HandlerStates.size() - 1;
        handler.SetHandlerState(m_HandlerStates[state]);
        handler.SetRelayoutAtFinish(false);
        handler.OnItemModelElement(Containers::CNamedAttributes());
        // Without a template the item stays empty, yet it is still finished, charged and stored.
        if (m_pTemplate)
        {
            const std::unique_ptr<IParsedTemplateInstance> instance(m_pTemplate->Instantiate(attributes, &parser));
            instance->Run();
        }
        handler.Finish(templateItem);
        // The element count is known only after the run. If a report is due, a message is logged
        // but the item is kept.
        m_Charges.Charge(item.get(), templateItem, parser.GetElementCount(), report);
        if (report)
            log.AddMessage(Core::IMessageLog::kError, m_Charges.GetLimitMessage(), 0);
        // Building item 0 fills slot 1, from which item 1 starts. Rebuilding an item in the middle
        // refreshes the next slot but not the items already built after it.
        if (static_cast<size_t>(index) + 1 < m_HandlerStates.size())
            m_HandlerStates[static_cast<size_t>(index) + 1] = handler.GetHandlerState();
        GatherErrors(log);
    }
    m_Items.Put(index, item.release());
    if (m_ResizeDepth == 0)
        ShowGatheredErrors();
}

// A hook for derived factories, called after the parser is set up and before the handler state is
// installed. The base needs no preparation.
void CSkinUICollectionItemFactory::PrepareItemHandler(CSkinUIElementsHandler&, CSkinParser&) {}

// Keeps only visible errors, with their levels; other records vanish with the item's log.
void CSkinUICollectionItemFactory::GatherErrors(const CoreUtilities::CMemMessageLog& itemLog)
{
    for (int i = 0; i < itemLog.GetRecordCount(); ++i)
    {
        const CoreUtilities::CMemMessageLog::CRecord& record = itemLog.GetRecord(i);
        if (record.m_Type == Core::IMessageLog::kError && itemLog.IsVisible(record))
            m_GatheredErrors.AddMessage(Core::IMessageLog::kError, record.m_Text.GetString(), record.m_Level);
    }
}

void CSkinUICollectionItemFactory::ShowGatheredErrors()
{
    if (m_GatheredErrors.GetMessageCount(Core::IMessageLog::kError) == 0)
        return;
    // Taken out first: the box's modal loop may change the count again.
    CoreUtilities::CMemMessageLog errors;
    errors.SetMaxLevel(m_GatheredErrors.GetMaxLevel());
    for (int i = 0; i < m_GatheredErrors.GetRecordCount(); ++i)
    {
        const CoreUtilities::CMemMessageLog::CRecord& record = m_GatheredErrors.GetRecord(i);
        errors.AddMessage(record.m_Type, record.m_Text.GetString(), record.m_Level);
    }
    // Emptied before the box opens, so a nested call does not show the same errors again.
    m_GatheredErrors.Clear();
    ShowSkinParsingReport(errors, nullptr, false, false);
}

} // namespace AppEngine
} // namespace Zolva
