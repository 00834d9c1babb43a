/*
 * Gives plug-ins the host's name and creates messages and attribute lists for them. The class id
 * picks the object, and the interface id picks the face of it that is handed out.
 */
#include "VST3/HostApplication.h"
#include "VST3/ReferenceCount.h"

#include <new>

#include "VST3/HostAttributeList.h"
#include "VST3/HostMessage.h"

namespace VST3 {

HostApplication::HostApplication() : m_References(1) {}

HostApplication::~HostApplication() {}

tresult HostApplication::queryInterface(const TUID iid, void** object)
{
    if (!object)
        return kInvalidArgument;
    const bool found = IdsEqual(iid, IHostApplication::iid) || IdsEqual(iid, FUnknown::iid);
    return AnswerInterface(found ? static_cast<IHostApplication*>(this) : nullptr, object, m_References);
}

uint32 HostApplication::addRef() { return ++m_References; }

uint32 HostApplication::release()
{
    return ReleaseReference(m_References, [this] { delete this; });
}

tresult HostApplication::getName(String128 name)
{
    // Writes five units, the four letters and the zero, so name must point to at least that much
    // room.
    const char* text = "Host";
    int i = 0;
    for (; text[i]; ++i)
        name[i] = static_cast<char16>(text[i]);
    name[i] = 0;
    return kResultOk;
}

tresult HostApplication::createInstance(TUID cid, TUID iid, void** object)
{
    if (!object)
        return kInvalidArgument;
    *object = nullptr;
    // Array parameters are really pointers, so null can arrive here; the result has already been
    // cleared by then.
    if (!cid || !iid)
        return kInvalidArgument;
    FUnknown* created = nullptr;
    if (IdsEqual(cid, IMessage::iid))
        created = new (std::nothrow) HostMessage();
    else if (IdsEqual(cid, IAttributeList::iid))
        created = new (std::nothrow) HostAttributeList();
    else
        return kResultFalse;
    if (!created)
        return kOutOfMemory;
    // The caller's reference comes from the query; the one of the creation goes.
    const tresult result = created->queryInterface(iid, object);
    // The count goes from 1 at creation to 2 when the query succeeds, and back to 1 here, which is
    // the caller's. When the query fails it goes from 1 to 0, so the object deletes itself and
    // nothing leaks.
    created->release();
    return result;
}

} // namespace VST3
