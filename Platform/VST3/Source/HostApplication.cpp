#include "VST3/HostApplication.h"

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
    uint32 left = --m_References;
    if (left == 0)
        delete this;
    return left;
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

tresult HostApplication::createInstance(TUID, TUID, void** object)
{
    if (object)
        *object = nullptr;
    return kNotImplemented;
}

} // namespace VST3
