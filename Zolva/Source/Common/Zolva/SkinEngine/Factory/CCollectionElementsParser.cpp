/*
 * Handles collection and foreach elements in a pre-parse pass and a parse pass. In both, the begin
 * handler starts recording the element's content and the end handler stops it, so begin and end
 * must come in pairs. Pre-parse keeps a stack of the open elements' attributes and replays the
 * content with wildcard item names to gather required ids. Parse adds the collection to the model,
 * leaves it in a pending pointer for the end handler, and queues its count or source binding as a
 * command on the factory.
 */
#include "Zolva/SkinEngine/Factory/CCollectionElementsParser.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Containers/CNamedAttributes.h"
#include "Zolva/Core/Core/Commands/TArgCommand.h"
#include "Zolva/Core/Core/Commands/TArgCommandWrapper.h"
#include "Zolva/Core/Core/Commands/TReturnCommand.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/Core/Strings/CCharStringTokenizer.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/SkinEngine/Collections/CForEachSkinCollection.h"
#include "Zolva/SkinEngine/Collections/CSkinCollection.h"
#include "Zolva/SkinEngine/Collections/CSkinModelCollectionItemFactory.h"
#include "Zolva/SkinEngine/Factory/CModelElementContext.h"
#include "Zolva/SkinEngine/Factory/CSkinModelFactory.h"
#include "Zolva/SkinEngine/Factory/ModelPropertyParams.h"
#include "Zolva/SkinEngine/Factory/TConnectByRefWithIdCommand.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Parser/CSkinParser.h"
#include "Zolva/SkinEngine/Parser/Templates/IParsedTemplate.h"
#include "Zolva/SkinEngine/Parser/Templates/IParsedTemplateInstance.h"

#include <limits>
#include <memory>

namespace Zolva {
namespace AppEngine {

using Containers::IConstNamedAttributes;
using Core::IMessageLog;

namespace {

// Holds a collection and a count so that SetCount can run later, after the end handler has
// supplied the item factory.
typedef Core::TArgCommandWrapper<Core::TArgCommand<CSkinCollection, int>> CCollectionCountCommand;

// id + ".count".
Core::CCharString CollectionCountId(const char* id)
{
    Core::CCharString countId(id);
    countId.Append(".count");
    return countId;
}

} // namespace

// Registration comes before the count work: a collection the model refuses returns early, so it
// gets no count parameter, no queued command and no entry in m_Collections.
bool CCollectionElementsParser::ParseCollectionElement(const IConstNamedAttributes& attributes)
{
    // Recording starts before any check, so each early return below leaves it open for the end
    // handler to stop. Clearing both pending pointers first keeps a refused element from passing
    // its item factory to an earlier collection.
    m_Context.GetParser().StartRecordingContent(nullptr);
    m_pPendingCollection = nullptr;
    m_pPendingForEach = nullptr;
    const char* id = attributes.GetValue("id");
    if (!id || !*id)
    {
        m_Context.Log(IMessageLog::kError, "Cannot create collection, id field is empty.");
        return false;
    }
    CSkinCollection* collection = new CSkinCollection(id);
    if (const char* itemName = attributes.GetValue("item_name"))
        collection->SetItemName(itemName);
    // Without these attributes the range is 0 to the largest int. It is set before ClampCount and
    // the parameter's limits read it.
    collection->SetCountRange(Containers::GetIntAttribute(attributes, "min_count", 0),
                              Containers::GetIntAttribute(attributes, "max_count", std::numeric_limits<int>::max()));
    // The model deletes the collection whatever the outcome; a refused one (its id is taken) gets no items.
    if (!m_Context.GetModel().AddCollection(id, collection, nullptr, true))
        return false;
    m_pPendingCollection = collection;
    m_Context.ParsePersistentAndExposed(attributes, id);
    // For id "list" the count is published as "list.count"; marking the collection exposed exposes
    // that id as well.
    const Core::CCharString countId = CollectionCountId(id);
    if (Containers::IsAttributeValue(attributes, "exposed", "true"))
        m_Context.GetExposedIds().Add(countId.GetString());
    // Clamped once here, so the parameter's default and the queued SetCount use the same number.
    const int initialCount = collection->ClampCount(Containers::GetIntAttribute(attributes, "count", 0));

    bool result = true;
    // The parameter is built only when something asked for the count id; the pre-parse pass asks
    // for it when the element is persistent or exposed.
    if (m_Context.GetRequiredIds().Contains(countId.GetString()))
    {
        // The parameter works through the ICount interface, so the pointer is converted to that
        // base before it is paired with the member functions.
        Containers::ICount* count = collection;
        CCountPropertyParam* param =
            new CCountPropertyParam(count, &Containers::IConstCount::GetCount, &Containers::ICount::SetCount, nullptr,
                                    nullptr, &collection->GetCountChangedEvent());
        DataModel::Objects::CParamInfo& info = param->GetDescriptor();
        info.SetType(DataModel::Objects::ParamTypeInteger);
        info.SetMin(collection->GetMinCount());
        info.SetMax(collection->GetMaxCount());
        info.SetDefaultValue(initialCount);
        result = m_Context.GetModel().AddConnectedParam(countId.GetString(), param, &m_Context.GetRequiredIds(), true);
    }
    // Reached even when adding the count parameter failed: the collection is already in the model
    // and still needs its count, while the failure goes back through the result.
    m_Collections.push_back(collection);
    m_Context.GetFactory().AddCollectionCountCommand(
        new CCollectionCountCommand(collection, &CSkinCollection::SetCount, initialCount));
    return result;
}

// A missing collection_id is an error, but an empty one is accepted and yields a collection with
// no sources. The id is optional, unlike for a plain collection.
bool CCollectionElementsParser::ParseForEachElement(const IConstNamedAttributes& attributes)
{
    m_Context.GetParser().StartRecordingContent(nullptr);
    m_pPendingCollection = nullptr;
    m_pPendingForEach = nullptr;
    const char* sources = attributes.GetValue("collection_id");
    if (!sources)
    {
        m_Context.Log(IMessageLog::kError, "Cannot create \"foreach\" collection, collection_id field is empty.");
        return false;
    }
    const char* id = attributes.GetValue("id");
    const bool named = id && *id;
    CForEachSkinCollection* collection = new CForEachSkinCollection(named ? id : "");
    if (const char* itemName = attributes.GetValue("item_name"))
        collection->SetItemName(itemName);
    // A named collection is registered under its id and can be refused; an unnamed one has no id
    // to clash, so it is handed over as a plain connection. An unnamed one also gets no count
    // parameter.
    if (named)
    {
        if (!m_Context.GetModel().AddConstCollection(id, collection, nullptr, true))
            return false;
    }
    else
        m_Context.GetModel().AddConnection(collection, true);
    m_pPendingForEach = collection;

    bool result = true;
    if (named)
    {
        const Core::CCharString countId = CollectionCountId(id);
        if (Containers::IsAttributeValue(attributes, "exposed", "true"))
            m_Context.GetExposedIds().Add(countId.GetString());
        if (m_Context.GetRequiredIds().Contains(countId.GetString()))
        {
            // The count follows from the sources, so the parameter is read-only: it takes a getter
            // and a change event but no setter, and its range starts at 0.
            Containers::IConstCount* count = collection;
            CConstCountPropertyParam* param = new CConstCountPropertyParam(count, &Containers::IConstCount::GetCount,
                                                                           &collection->GetCountChangedEvent());
            DataModel::Objects::CParamInfo& info = param->GetDescriptor();
            info.SetType(DataModel::Objects::ParamTypeInteger);
            info.SetMin(0);
            info.SetMax(std::numeric_limits<int>::max());
            info.SetDefaultValue(collection->GetCount());
            result = m_Context.GetModel().AddConnectedConstParam(countId.GetString(), param,
                                                                 &m_Context.GetRequiredIds(), true);
        }
    }
    // Each source id becomes its own pre-link command, so "a;b" queues two ConnectCollection
    // calls, for a and then b. Looking the ids up later lets a source be declared after this
    // element.
    if (*sources)
    {
        const Core::CCharString list(sources);
        Core::CCharStringTokenizer pieces(list, ';');
        for (pieces.First(); !pieces.IsEnd(); pieces.Next())
            m_Context.GetFactory().AddPreLinkCommand(
                new TConnectByRefWithIdCommand<CForEachSkinCollection, DataModel::IConstCollection>(
                    m_Context.GetObjects(), collection, &CForEachSkinCollection::ConnectCollection,
                    pieces.GetToken().GetString()));
    }
    m_Collections.push_back(collection);
    return result;
}

// Stops the recording opened by the begin handler and wraps it for building items. The caller must
// hand the result to a collection or delete it.
ISkinCollectionItemFactory* CCollectionElementsParser::CreateModelItemFactory()
{
    IParsedTemplate* recorded = m_Context.GetParser().StopRecordingContent(nullptr);
    if (!recorded)
        return nullptr;
    // Items go into the factory's target model when one is set, otherwise into the model being
    // parsed.
    ISkinModel* target = m_Context.GetFactory().GetTargetModel();
    return new CSkinModelCollectionItemFactory(target ? *target : m_Context.GetModel(), recorded,
                                               m_Context.GetParser().GetPublicState());
}

bool CCollectionElementsParser::ParseCollectionEnd()
{
    if (ISkinCollectionItemFactory* factory = CreateModelItemFactory())
        return SetCollectionItemFactory(factory);
    return true;
}

bool CCollectionElementsParser::ParseForEachEnd()
{
    if (ISkinCollectionItemFactory* factory = CreateModelItemFactory())
        return SetForEachItemFactory(factory);
    return true;
}

// The pending pointer is cleared before use, so one begin takes at most one factory. With nothing
// pending, as after a refused element, the factory is deleted here because nobody else would free
// it.
bool CCollectionElementsParser::SetCollectionItemFactory(ISkinCollectionItemFactory* factory)
{
    CSkinCollection* collection = m_pPendingCollection;
    m_pPendingCollection = nullptr;
    if (collection)
        collection->SetItemFactory(factory);
    else
        delete factory;
    return true;
}

bool CCollectionElementsParser::SetForEachItemFactory(ISkinCollectionItemFactory* factory)
{
    CForEachSkinCollection* collection = m_pPendingForEach;
    m_pPendingForEach = nullptr;
    if (collection)
        collection->SetItemFactory(factory);
    else
        delete factory;
    return true;
}

// Serves both kinds, so a foreach marked persistent or exposed also gets its ".count" id required.
// The attributes are copied because they are needed again when the element ends.
bool CCollectionElementsParser::PreParseCollectionElement(const IConstNamedAttributes& attributes)
{
    // The element's attributes wait for its end, where the recorded content is replayed.
    m_Context.GetParser().StartRecordingContent(nullptr);
    m_PreParseCollections.emplace_back(new Containers::CNamedAttributes(attributes));
    const char* id = attributes.GetValue("id");
    if (id && *id &&
        (Containers::IsAttributeValue(attributes, "persistent", "true") ||
         Containers::IsAttributeValue(attributes, "exposed", "true")))
        m_Context.GetRequiredIds().Add(CollectionCountId(id).GetString());
    return true;
}

bool CCollectionElementsParser::PreParseCollectionEnd()
{
    return PreParseRecordedContent(false);
}

bool CCollectionElementsParser::PreParseForEachEnd()
{
    return PreParseRecordedContent(true);
}

// Both owners are local smart pointers, so the recording and the attributes are freed on every
// return path.
bool CCollectionElementsParser::PreParseRecordedContent(bool forEach)
{
    // The recording is stopped before the stack is checked, so that it is closed even when no
    // attributes are waiting.
    const std::unique_ptr<IParsedTemplate> recorded(m_Context.GetParser().StopRecordingContent(nullptr));
    if (m_PreParseCollections.empty())
        return true;
    // Taken off the stack before the replay, so a nested collection met while replaying pushes and
    // pops its own entry on top of the remaining ones.
    const std::unique_ptr<Containers::CNamedAttributes> attributes(m_PreParseCollections.back().release());
    m_PreParseCollections.pop_back();
    if (!recorded)
        return true;
    const char* itemName = attributes->GetValue("item_name");
    if (!itemName)
        itemName = "item_id";
    // Every item's ids at once: the item name stands for id[*], which the required ids take as a pattern.
    Containers::CNamedAttributes arguments;
    Core::CCharString every(attributes->GetValue("id"));
    every.Append("[*]");
    arguments.SetValue(itemName, every.GetString());
    // Only a foreach has sources. With collection_id "a;b" and item name "row" the content also
    // sees a_row as "a[*]" and b_row as "b[*]".
    const char* sources = forEach ? attributes->GetValue("collection_id") : nullptr;
    if (sources && *sources)
    {
        const Core::CCharString list(sources);
        Core::CCharStringTokenizer pieces(list, ';');
        for (pieces.First(); !pieces.IsEnd(); pieces.Next())
        {
            Core::CCharString name(pieces.GetToken());
            name.Append("_");
            name.Append(itemName);
            Core::CCharString value(pieces.GetToken());
            value.Append("[*]");
            arguments.SetValue(name.GetString(), value.GetString());
        }
    }
    // Running the instance sends the content back through the parser, which is how the ids it
    // mentions become required.
    const std::unique_ptr<IParsedTemplateInstance> instance(recorded->Instantiate(arguments, &m_Context.GetParser()));
    instance->Run();
    return true;
}

// Drops only the pointers; the collections stay with the model.
void CCollectionElementsParser::ClearCollections()
{
    m_Collections.clear();
}

// After this, an end handler that still arrives deletes its item factory instead of touching a
// collection through a stale pointer.
void CCollectionElementsParser::ForgetPendingCollections()
{
    m_pPendingCollection = nullptr;
    m_pPendingForEach = nullptr;
}

// The stack owns its attribute copies, so clearing it frees them.
void CCollectionElementsParser::ForgetRecordings()
{
    m_PreParseCollections.clear();
}

} // namespace AppEngine
} // namespace Zolva
