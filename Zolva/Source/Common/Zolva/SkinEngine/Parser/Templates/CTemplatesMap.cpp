/*
 * Keeps recorded templates by name and writes them to and reads them from a data stream. Each
 * entry holds a name copy made by Add and a root node, and the map deletes both unless Remove
 * hands the node out first. DeSerialize builds its nodes and passes them through Add, so a loaded
 * name meets the same duplicate check as a recorded one.
 */
#include "Zolva/SkinEngine/Parser/Templates/CTemplateParser.h"

#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"
#include "Zolva/Core/Serialization/TSerializableNamedPointer.h"
#include "Zolva/SkinEngine/Parser/IndexedKey.h"
#include "Zolva/SkinEngine/Parser/Templates/CTemplateRootNode.h"

#include <memory>

namespace Zolva {
namespace AppEngine {

using Zolva::Core::CCharString;

CTemplateParser::CTemplatesMap::CTemplatesMap()
{
    m_Templates.max_load_factor(1.0f);
}

CTemplateParser::CTemplatesMap::~CTemplatesMap()
{
    Clear();
}

bool CTemplateParser::CTemplatesMap::Serialize(Zolva::Serialization::IWriteDataStream& stream) const
{
    // A failed count does not stop the items from being written, but it makes the result false; a
    // failed item ends the loop at once.
    const bool countWritten = stream.WriteInt("itemsCount", GetCount());
    int index = 0;
    for (Templates::const_iterator it = m_Templates.begin(); it != m_Templates.end(); ++it, ++index)
    {
        const Zolva::Serialization::TSerializableNamedPointer<CTemplateRootNode> item(it->first, it->second);
        if (!stream.WriteObject(IndexedKey("item", index).GetString(), item))
            return false;
    }
    return countWritten;
}

IParsedTemplate* CTemplateParser::CTemplatesMap::Find(const char* name) const
{
    if (!name)
        return nullptr;
    const Templates::const_iterator it = m_Templates.find(name);
    return it == m_Templates.end() ? nullptr : it->second;
}

IParsedTemplate* CTemplateParser::CTemplatesMap::Remove(const char* name)
{
    if (!name)
        return nullptr;
    const Templates::iterator it = m_Templates.find(name);
    if (it == m_Templates.end())
        return nullptr;
    // The key must outlive its entry, so the pointer is saved, the entry erased, and only then the
    // copy freed.
    const char* key = it->first;
    CTemplateRootNode* node = it->second;
    m_Templates.erase(it);
    delete[] key;
    return node;
}

bool CTemplateParser::CTemplatesMap::DeSerialize(const Zolva::Serialization::IReadDataStream& stream)
{
    int count = 0;
    if (!stream.ReadInt("itemsCount", count))
        return false;
    for (int index = 0; index < count; ++index)
    {
        // Owns the node until Add has stored it, so a failed read or a refused name deletes it.
        // Templates added in earlier rounds stay in the map.
        std::unique_ptr<CTemplateRootNode> node(new CTemplateRootNode);
        Zolva::Serialization::TSerializableNamedPointer<CTemplateRootNode> item("", node.get());
        if (!stream.ReadObject(IndexedKey("item", index).GetString(), item))
            return false;
        if (!Add(item.GetName().GetString(), node.get()))
            return false;
        node.release();
    }
    return true;
}

// Takes over the node only when it returns true; after a null or already used name the caller
// still owns it.
bool CTemplateParser::CTemplatesMap::Add(const char* name, CTemplateRootNode* node)
{
    if (!name || m_Templates.find(name) != m_Templates.end())
        return false;
    m_Templates.emplace(CCharString(name).Duplicate(), node);
    return true;
}

void CTemplateParser::CTemplatesMap::Clear()
{
    for (Templates::iterator it = m_Templates.begin(); it != m_Templates.end(); ++it)
    {
        delete[] it->first;
        delete it->second;
    }
    m_Templates.clear();
}

} // namespace AppEngine
} // namespace Zolva
