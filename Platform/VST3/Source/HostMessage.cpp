/*
 * Pairs an optional text id with an attribute list that is created with the message and released
 * in its destructor. A separate flag tells an unset id, answered as null, from an empty one.
 */
#include "VST3/HostMessage.h"
#include "VST3/ReferenceCount.h"

#include <new>

#include "VST3/HostAttributeList.h"

namespace VST3 {

HostMessage::HostMessage() : m_References(1), m_HasID(false), m_pAttributes(new HostAttributeList()) {}

HostMessage::~HostMessage() { m_pAttributes->release(); }

tresult HostMessage::queryInterface(const TUID iid, void** object)
{
    if (!object)
        return kInvalidArgument;
    const bool found = IdsEqual(iid, IMessage::iid) || IdsEqual(iid, FUnknown::iid);
    return AnswerInterface(found ? static_cast<IMessage*>(this) : nullptr, object, m_References);
}

uint32 HostMessage::addRef() { return ++m_References; }

uint32 HostMessage::release()
{
    return ReleaseReference(m_References, [this] { delete this; });
}

FIDString HostMessage::getMessageID() { return m_HasID ? m_ID.c_str() : nullptr; }

void HostMessage::setMessageID(FIDString id)
{
    // Clearing first means a failed copy leaves no id instead of the previous one.
    m_HasID = false;
    m_ID.clear();
    if (!id)
        return;
    try
    {
        m_ID = id;
        m_HasID = true;
    }
    catch (const std::bad_alloc&)
    {
        m_ID.clear();
    }
}

// No reference is added here, so a caller keeping the list beyond the message must add its own.
IAttributeList* HostMessage::getAttributes() { return m_pAttributes; }

} // namespace VST3
