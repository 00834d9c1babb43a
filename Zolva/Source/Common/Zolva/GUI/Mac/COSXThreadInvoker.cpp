/*
 * Carries commands to a bound thread by way of small Objective-C callback objects. Call wraps the
 * command in an SCall, lists it as pending and has the platform send OnCallback: on the bound
 * thread, which leads to Run. The pending set decides whether a call is still live: Run and
 * DropPendingCalls both take calls out of it, so a command is run or dropped, but not both. The
 * SCall and its callback point at each other, and that link is cut before the SCall is deleted.
 */
#include "Zolva/GUI/Mac/COSXThreadInvoker.h"

#include "Zolva/Core/Core/CAutoLock.h"
#include "Zolva/Core/Core/Ownership/TOwnership.h"
#include "Zolva/GUI/Mac/ClassHelpers.h"

#include <CocoaStandIn/MessageSend.h>

namespace Zolva {
namespace GUI {

using namespace Private;

namespace {

const char* const kCallIvar = "ObjCCallbackClass_callbackData";
const SEL s_OnCallback = sel_registerName("OnCallback:");

void OnCallback(id self, SEL, id);

Class CallbackClass()
{
    return ObtainClass("COSXThreadInvoker_ObjCCallback", nullptr, false, [](Class cls) {
        AddPointerIvar(cls, kCallIvar, "^{SCall=}");
        AddMethod(cls, s_OnCallback, &OnCallback);
    });
}

} // namespace

struct COSXThreadInvoker::SCall
{
    Core::TOwnership<Core::ICommand> m_Command;
    id m_Callback;
    COSXThreadInvoker* m_pInvoker;
    // Set when the command ran (for a waiting Invoke; lives on its stack).
    bool* m_pRan;
};

namespace {

// Sent by performSelector:onThread:withObject:waitUntilDone:, with its (nil) object.
void OnCallback(id self, SEL, id)
{
    auto* call = static_cast<COSXThreadInvoker::SCall*>(GetPointerIvar(self, kCallIvar));
    if (call)
        call->m_pInvoker->Run(call);
    // Balances the alloc in Call. It happens for a dropped call too, so the callback object lives
    // until its message has arrived.
    ObjCSend<void>(self, "release");
}

} // namespace

COSXThreadInvoker::COSXThreadInvoker(NSThread* thread) : m_pThread(thread)
{
}

COSXThreadInvoker::~COSXThreadInvoker()
{
    DropPendingCalls();
}

bool COSXThreadInvoker::Invoke(Core::ICommand* command, bool owned)
{
    return Call(command, owned, true);
}

bool COSXThreadInvoker::Post(Core::ICommand* command, bool owned)
{
    return Call(command, owned, false);
}

bool COSXThreadInvoker::IsCurrentThread() const
{
    NSThread* thread = m_pThread.load();
    return thread && ObjCSend(objc_getClass("NSThread"), "currentThread") == thread;
}

void COSXThreadInvoker::SetThread(NSThread* thread)
{
    m_pThread.store(thread);
}

bool COSXThreadInvoker::Call(Core::ICommand* command, bool owned, bool wait)
{
    const id thread = AsNSThread(m_pThread.load());
    if (!thread)
    {
        if (owned)
            delete command;
        return false;
    }
    bool ran = false;
    // A waiting caller lends the address of its local flag, which stays valid because the send
    // below does not return before delivery. Post passes null, since its stack frame may be gone
    // by then.
    SCall* call = new SCall{Core::TOwnership<Core::ICommand>(command, owned), nil, this, wait ? &ran : nullptr};
    call->m_Callback = ObjCSend(ObjCSend(CallbackClass(), "alloc"), "init");
    SetPointerIvar(call->m_Callback, kCallIvar, call);
    // Once the call is listed, the bound thread may run or drop it and delete it, so the send
    // below uses this copy and no longer touches the call.
    const id callback = call->m_Callback;
    {
        Core::CAutoLock lock(m_PendingLock);
        // Listing comes before sending, because Run ignores a call that it does not find in the
        // set.
        m_Pending.insert(call);
    }
    ObjCSend<void, SEL, id, id, BOOL>(callback, "performSelector:onThread:withObject:waitUntilDone:", s_OnCallback,
                                      thread, nil, wait ? YES : NO);
    return wait ? ran : true;
}

void COSXThreadInvoker::Run(SCall* call)
{
    Core::CAutoLock run(m_RunLock);
    {
        Core::CAutoLock pending(m_PendingLock);
        // Erasing claims the call; a count of 0 means that it was dropped earlier.
        if (m_Pending.erase(call) == 0)
            return;
    }
    if (Core::ICommand* command = call->m_Command.Get())
        command->Execute();
    if (call->m_pRan)
        *call->m_pRan = true;
    DeleteCall(call);
}

void COSXThreadInvoker::DropPendingCalls()
{
    Core::CAutoLock run(m_RunLock);
    Core::CAutoLock pending(m_PendingLock);
    for (SCall* call : m_Pending)
        DeleteCall(call);
    m_Pending.clear();
}

bool COSXThreadInvoker::HasPendingCalls() const
{
    Core::CAutoLock lock(m_PendingLock);
    return !m_Pending.empty();
}

void COSXThreadInvoker::DeleteCall(SCall* call)
{
    // A message still under way then finds null in the callback and does nothing but release it.
    SetPointerIvar(call->m_Callback, kCallIvar, nullptr);
    delete call; // deletes an owned command
}

} // namespace GUI
} // namespace Zolva
