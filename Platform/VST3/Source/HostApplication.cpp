#include "VST3/HostApplication.h"
#include "VST3/ReleaseReference.h"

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
    if (IdsEqual(iid, IHostApplication::iid) || IdsEqual(iid, FUnknown::iid))
    {
        *object = static_cast<IHostApplication*>(this);
        addRef();
        return kResultOk;
    }
    *object = nullptr;
    return kNoInterface;
}

uint32 HostApplication::addRef() { return ++m_References; }

uint32 HostApplication::release()
{
    return ReleaseReference(m_References, [this] { delete this; });
}

tresult HostApplication::getName(String128 name)
{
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
    created->release();
    return result;
}

} // namespace VST3
