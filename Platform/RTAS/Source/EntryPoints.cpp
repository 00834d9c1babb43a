// The bundle's exported entry points. Each bundle links its own copy of the library, so each has its own group.

#include "RTAS/CProcessGroup.h"
#include "RTAS/RTASCallRecord.h"

#include <cstdio>

namespace {

// Owned by this file: NewMachOPlugIn sets it, CloseMachOPlugIn or a failed Initialize deletes it,
// and null means that no group is open.
CProcessGroup* s_Group = nullptr;

} // namespace

extern "C" int32_t NewMachOPlugIn(void)
{
    RTASCallRecord().Append("NewMachOPlugIn()");
    if (s_Group)
    {
        std::fprintf(stderr, "RTAS stand-in: NewMachOPlugIn called while the bundle's group is open\n");
        return kRTASErrAlreadyOpen;
    }
    CProcessGroupInterface* created = CreateProcessGroup();
    if (!created)
    {
        std::fprintf(stderr, "RTAS stand-in: the bundle's CreateProcessGroup made no group\n");
        return kRTASErrNoGroup;
    }
    // The cast yields null for a group of another class; that group is still owned here, so it is
    // deleted before the error returns.
    CProcessGroup* group = dynamic_cast<CProcessGroup*>(created);
    if (!group)
    {
        std::fprintf(stderr, "RTAS stand-in: the bundle's group is not a library process group\n");
        delete created;
        return kRTASErrNoGroup;
    }
    // Stored before Initialize runs, so during that call Dispatcher already hands out the group
    // and a nested NewMachOPlugIn is refused.
    s_Group = group;
    const int32_t result = group->Initialize();
    if (result != kRTASNoError)
    {
        std::fprintf(stderr, "RTAS stand-in: the group's initialisation failed (%d)\n", int(result));
        // A failed start leaves no group behind, so a later NewMachOPlugIn can try again.
        delete s_Group;
        s_Group = nullptr;
    }
    return result;
}

extern "C" int32_t CloseMachOPlugIn(void)
{
    RTASCallRecord().Append("CloseMachOPlugIn()");
    if (!s_Group)
        return kRTASErrNoGroup;
    delete s_Group;
    s_Group = nullptr;
    return kRTASNoError;
}

extern "C" int32_t Dispatcher(int32_t selector, void* argument)
{
    if (!argument)
        return kRTASErrBadArgument;
    switch (selector)
    {
    // The pointer is written even when no group is open: the caller then gets null together with
    // kRTASErrNoGroup.
    case kRTASDispatchGetGroup:
        *static_cast<CProcessGroupInterface**>(argument) = s_Group;
        return s_Group ? kRTASNoError : kRTASErrNoGroup;
    // Works without an open group, so the record can be read before opening and after closing.
    case kRTASDispatchGetCallRecord:
        *static_cast<CRTASCallRecord**>(argument) = &RTASCallRecord();
        return kRTASNoError;
    case kRTASDispatchGetVersion:
        *static_cast<int32_t*>(argument) = kRTASHostInterfaceVersion;
        return kRTASNoError;
    default:
        std::fprintf(stderr, "RTAS stand-in: Dispatcher selector %d is not implemented\n", int(selector));
        RTASCallRecord().Append("UNIMPLEMENTED Dispatcher(%d)", int(selector));
        return kRTASErrUnimplemented;
    }
}
