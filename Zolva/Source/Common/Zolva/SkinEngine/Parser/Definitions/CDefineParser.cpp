/*
 * Keeps a table from element names to attribute sets and uses it to fill in the defaults of
 * elements that carry a defined name. AddDefinition checks through CreateDefinition, while
 * DeSerialize rebuilds sets from a stream; both end in StoreDefinition, which puts the set into
 * the table. ResolveDefinition takes one step, from a name to its base type, so a chain of
 * definitions needs one call per link. The table holds raw pointers to its keys and sets, and
 * RemoveDefinition and Clear are where they are freed.
 */
#include "Zolva/SkinEngine/Parser/Definitions/CDefineParser.h"

#include "Zolva/Core/Containers/CNamedAttributes.h"
#include "Zolva/Core/Containers/IConstValueIterator.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"
#include "Zolva/Core/Serialization/NamedAttributes/CSerializableNamedAttributes.h"
#include "Zolva/Core/Serialization/TSerializableNamedPointer.h"
#include "Zolva/SkinEngine/Parser/IndexedKey.h"

#include <memory>

namespace Zolva {
namespace AppEngine {

using Zolva::Containers::CNamedAttributes;
using Zolva::Containers::IConstNamedAttributes;
using Zolva::Core::CCharString;
using Zolva::Core::IMessageLog;
using Zolva::Serialization::CSerializableNamedAttributes;
using Zolva::Serialization::TSerializableNamedPointer;

CDefineParser::CDefineParser(IMessageLog* log) : m_pLog(log)
{
    m_Definitions.max_load_factor(1.0f);
}

CDefineParser::~CDefineParser()
{
    // The map would destroy only the pointers, not the names and sets behind them.
    Clear();
}

bool CDefineParser::Serialize(Zolva::Serialization::IWriteDataStream& stream) const
{
    // A failed count does not stop the items from being written; it only makes the final result
    // false.
    const bool countWritten = stream.WriteInt("itemsCount", GetCount());
    int index = 0;
    for (Definitions::const_iterator it = m_Definitions.begin(); it != m_Definitions.end(); ++it, ++index)
    {
        CSerializableNamedAttributes attributes(it->second);
        const TSerializableNamedPointer<CSerializableNamedAttributes> item(it->first, &attributes);
        if (!stream.WriteObject(IndexedKey("item", index).GetString(), item))
            return false;
    }
    return countWritten;
}

void CDefineParser::AddDefinition(const char* name, const IConstNamedAttributes& attributes)
{
    if (!name)
        return;
    if (m_Definitions.find(name) == m_Definitions.end())
    {
        CreateDefinition(name, attributes);
        return;
    }
    RemoveDefinition(name);
    CreateDefinition(name, attributes);
    if (m_pLog)
    {
        CCharString message(name);
        message.Append(": this element has already been defined. The new definition overrides the previous one.");
        m_pLog->AddMessage(IMessageLog::kWarning, message.GetString(), 0);
    }
}

// Definitions read before a failure stay stored: with a count of 3 and an unreadable item1, item0
// is kept and item2 is not tried. A count of zero or less reads nothing and succeeds.
bool CDefineParser::DeSerialize(const Zolva::Serialization::IReadDataStream& stream)
{
    int count = 0;
    if (!stream.ReadInt("itemsCount", count))
        return false;
    for (int index = 0; index < count; ++index)
    {
        // Owned here until the item is read, so that a failed read frees the set; release then
        // hands it to the table.
        std::unique_ptr<CNamedAttributes> attributes(new CNamedAttributes);
        CSerializableNamedAttributes value(attributes.get());
        TSerializableNamedPointer<CSerializableNamedAttributes> item("", &value);
        if (!stream.ReadObject(IndexedKey("item", index).GetString(), item))
            return false;
        StoreDefinition(item.GetName().GetString(), attributes.release());
    }
    return true;
}

void CDefineParser::CreateDefinition(const char* name, const IConstNamedAttributes& attributes)
{
    if (!name)
        return;
    // Absence is tested before the comparison with the name, so AreEqual gets a real text. Only a
    // direct self-reference is caught here; a loop over several definitions is found while
    // resolving.
    const char* baseType = attributes.GetValue("base_type");
    const char* refusal = nullptr;
    if (!baseType)
        refusal = ": invalid definition, the mandatory 'base_type' attribute is not defined";
    else if (CCharString::AreEqual(baseType, name))
        refusal = ": base_type cannot be the same as the defined element name.";
    if (refusal)
    {
        if (m_pLog)
        {
            CCharString message(name);
            message.Append(refusal);
            m_pLog->AddMessage(IMessageLog::kError, message.GetString(), 0);
        }
        return;
    }
    // The table needs its own set, because the caller keeps ownership of the one passed in.
    StoreDefinition(name, new CNamedAttributes(attributes));
}

void CDefineParser::Clear()
{
    for (Definitions::iterator it = m_Definitions.begin(); it != m_Definitions.end(); ++it)
    {
        // From here until the clear the map's keys point to freed memory, so no lookup may come in
        // between.
        delete[] it->first;
        delete it->second;
    }
    m_Definitions.clear();
}

const char* CDefineParser::ResolveDefinition(const char* name, Zolva::Containers::INamedAttributes& attributes) const
{
    if (!name)
        return nullptr;
    const Definitions::const_iterator it = m_Definitions.find(name);
    if (it == m_Definitions.end())
        return nullptr;
    const CNamedAttributes& defaults = *it->second;
    const std::unique_ptr<Zolva::Containers::IConstValueIterator<const char*>> names(defaults.CreateNamesIterator());
    const std::unique_ptr<Zolva::Containers::IConstValueIterator<const char*>> values(
        defaults.CreateValuesIterator());
    // Names and values are walked in step, which relies on both iterators using the same order.
    for (names->MoveToFirst(), values->MoveToFirst(); !names->IsAtEnd(); names->MoveToNext(), values->MoveToNext())
    {
        // With width=10 and base_type=Button defined, an element with width=20 keeps 20 and gains
        // base_type=Button.
        if (!attributes.GetValue(names->GetCurrent()))
            attributes.SetValue(names->GetCurrent(), values->GetCurrent());
    }
    // Read from the definition, not from the element, whose base_type may be its own or come from
    // an earlier link of the chain. The pointer lasts only as long as the definition.
    return defaults.GetValue("base_type");
}

const char* CDefineParser::GetBaseType(const char* name) const
{
    if (!name)
        return nullptr;
    const Definitions::const_iterator it = m_Definitions.find(name);
    return it == m_Definitions.end() ? nullptr : it->second->GetValue("base_type");
}

void CDefineParser::RemoveDefinition(const char* name)
{
    if (!name)
        return;
    const Definitions::iterator it = m_Definitions.find(name);
    if (it == m_Definitions.end())
        return;
    // Both pointers are saved because erasing invalidates the iterator. The key is freed after the
    // erase, so the map does not hold a dangling key meanwhile.
    const char* key = it->first;
    CNamedAttributes* attributes = it->second;
    m_Definitions.erase(it);
    delete[] key;
    delete attributes;
}

void CDefineParser::StoreDefinition(const char* name, CNamedAttributes* attributes)
{
    // emplace leaves an existing key as it is, so without this removal the old set would stay and
    // the new name and set would have no owner.
    RemoveDefinition(name);
    m_Definitions.emplace(CCharString(name ? name : "").Duplicate(), attributes);
}

} // namespace AppEngine
} // namespace Zolva
