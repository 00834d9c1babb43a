/*
 * Indexes link commands by the ids they bound and, when the dictionary's removed event names one
 * of those ids, has the matching commands release it. The constructor starts the watch, Add fills
 * the index and Disconnect ends the watch, while the commands stay owned until destruction.
 */
#include "Zolva/SkinEngine/Factory/CSkinModelBindings.h"

#include "Zolva/SkinEngine/Factory/CConnectCommand.h"

namespace Zolva {
namespace AppEngine {

CSkinModelBindings::CSkinModelBindings(ISkinDynamicObjectsDictionary& dictionary)
    : m_pDictionary(&dictionary), m_RemovedListener(this, &CSkinModelBindings::OnObjectRemoved)
{
    dictionary.GetObjectRemovedEvent().AddListener(&m_RemovedListener);
}

CSkinModelBindings::~CSkinModelBindings()
{
    Disconnect();
    for (CConnectCommand* command : m_Commands)
        delete command;
}

void CSkinModelBindings::Disconnect()
{
    if (!m_pDictionary)
        return;
    m_pDictionary->GetObjectRemovedEvent().RemoveListener(&m_RemovedListener);
    m_pDictionary = nullptr;
    m_Bound.clear();
}

void CSkinModelBindings::Add(CConnectCommand* command)
{
    if (!command)
        return;
    m_Commands.push_back(command);
    // One buffer serves all calls; the index copies an id into its std::string key, so the
    // pointers are needed only until the loop ends.
    m_BoundIds.clear();
    command->GetBoundIds(m_BoundIds);
    for (const char* id : m_BoundIds)
        m_Bound.emplace(id, command);
}

void CSkinModelBindings::OnObjectRemoved(ISkinDynamicObjectsDictionary::Entry& entry)
{
    if (!entry.id || m_Bound.empty())
        return;
    // The matches are taken out first: a release may remove further ids, and so come back here.
    const auto range = m_Bound.equal_range(entry.id);
    if (range.first == range.second)
        return;
    // Copied because a release may change the dictionary, after which the entry's text may be
    // gone.
    const std::string id(entry.id);
    std::vector<CConnectCommand*> released;
    for (auto it = range.first; it != range.second; ++it)
        released.push_back(it->second);
    m_Bound.erase(range.first, range.second);
    for (CConnectCommand* command : released)
        command->ReleaseId(id.c_str());
}

} // namespace AppEngine
} // namespace Zolva
