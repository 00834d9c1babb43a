/*
 * Looks up a named string in a skin model and wraps it in a new proxy that other threads can use.
 * CreateNamedObject settles which thread does the work, and CreateOnModelThread does it. A caller
 * on the model's thread goes straight there; any other caller sends a request through the model's
 * invoker and falls back to a direct call if the request did not run.
 */
#include "Zolva/SkinEngine/Model/CAppNamedObjectsMTProxyFactory.h"

#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/Core/Runtime/TDynamicInterface.h"
#include "Zolva/Core/System/IThreadInvoker.h"
#include "Zolva/Core/Runtime/TypeTexts.h"
#include "Zolva/DataModel/Objects/CStringValueHolder.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureString.h"
#include "Zolva/DataModel/TCaptureValueMTProxy.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Objects/ISkinDynamicObjectsDictionary.h"

#include <cstring>

namespace Zolva {
namespace AppEngine {

namespace {

typedef DataModel::TCaptureValueMTProxy<DataModel::Objects::ICaptureString, DataModel::Objects::IConstCaptureString,
                                        DataModel::Objects::IConstStringInfo, const char*,
                                        DataModel::Objects::CStringValueHolder>
    CNamedStringMTProxy;
typedef DataModel::TConstCaptureValueMTProxy<DataModel::Objects::IConstCaptureString,
                                             DataModel::Objects::IConstStringInfo, const char*,
                                             DataModel::Objects::CStringValueHolder>
    CNamedConstStringMTProxy;

// The string interface that `object` answers under `interfaceId`, or null.
template <class I>
I* FindNamedStringInterface(Runtime::IDynamicObject& object, const char* interfaceId)
{
    return Runtime::TDynamicInterface<I>::Find(object, interfaceId);
}

} // namespace

CAppNamedObjectsMTProxyFactory::CAppNamedObjectsMTProxyFactory(ISkinModel* model,
                                                               System::IThreadInvoker* proxyInvoker)
    : m_pModel(model), m_pProxyInvoker(proxyInvoker)
{
}

CAppNamedObjectsMTProxyFactory::~CAppNamedObjectsMTProxyFactory() {}

void* CAppNamedObjectsMTProxyFactory::CreateNamedObject(const char* name, const char* interfaceId)
{
    // The interface id is checked here because strcmp later needs a real string; the name goes on
    // to the dictionary's Find as it is.
    if (!m_pModel || !interfaceId)
        return nullptr;
    System::IThreadInvoker* modelInvoker = m_pModel->GetThreadInvoker();
    if (!modelInvoker)
        return nullptr;
    if (modelInvoker->IsCurrentThread())
        return CreateOnModelThread(*modelInvoker, name, interfaceId);
    // Called from another thread (a state read on the host's thread while the model runs its own loop): the
    // dictionary is read and the proxy connected on the model's thread, and the caller waits. When that loop does
    // not run, nothing else touches the model and the call goes on here.
    class CCreateRequest : public Core::ICommand
    {
    public:
        // The request lives in the caller's stack frame and holds the two strings as bare
        // pointers, so it is valid only until CreateNamedObject returns.
        CCreateRequest(CAppNamedObjectsMTProxyFactory& factory, System::IThreadInvoker& invoker, const char* name,
                       const char* interfaceId)
            : m_Factory(factory), m_Invoker(invoker), m_pName(name), m_pInterfaceId(interfaceId)
        {
        }
        void Execute() override
        {
            m_pCreated = m_Factory.CreateOnModelThread(m_Invoker, m_pName, m_pInterfaceId);
            m_Ran = true;
        }
        CAppNamedObjectsMTProxyFactory& m_Factory;
        System::IThreadInvoker& m_Invoker;
        const char* m_pName;
        const char* m_pInterfaceId;
        void* m_pCreated = nullptr;
        // Tells a lookup that ran and found nothing from a request that never ran, since
        // m_pCreated is null in both cases. Without it, an unknown name would be looked up a
        // second time on the calling thread.
        bool m_Ran = false;
    } request(*this, *modelInvoker, name, interfaceId);
    modelInvoker->Invoke(&request, false);
    if (request.m_Ran)
        return request.m_pCreated;
    return CreateOnModelThread(*modelInvoker, name, interfaceId);
}

void* CAppNamedObjectsMTProxyFactory::CreateOnModelThread(System::IThreadInvoker& modelInvoker, const char* name,
                                                         const char* interfaceId)
{
    // The object found belongs to the model; only the proxy made below is handed to the caller.
    Runtime::IDynamicObject* object = m_pModel->GetAllObjects().Find(name);
    if (!object)
        return nullptr;
    // The id asked for decides the kind of proxy, not what the object could offer: a writable
    // string requested by the read-only id gets the read-only proxy, provided it answers to that
    // id.
    if (std::strcmp(interfaceId, Runtime::TypeTexts::ICaptureStringId) == 0)
    {
        DataModel::Objects::ICaptureString* source =
            FindNamedStringInterface<DataModel::Objects::ICaptureString>(*object, interfaceId);
        if (!source)
            return nullptr;
        // Converted to the interface pointer before it becomes a void pointer. The caller casts
        // back to that interface, and the address of the proxy object itself may differ from that
        // of its interface part.
        DataModel::Objects::ICaptureString* proxy = new CNamedStringMTProxy(*source, m_pProxyInvoker, modelInvoker);
        return proxy;
    }
    if (std::strcmp(interfaceId, Runtime::TypeTexts::IConstCaptureStringId) == 0)
    {
        DataModel::Objects::IConstCaptureString* source =
            FindNamedStringInterface<DataModel::Objects::IConstCaptureString>(*object, interfaceId);
        if (!source)
            return nullptr;
        // The same conversion as above, here to the read-only interface, which is the type the
        // caller must cast back to.
        DataModel::Objects::IConstCaptureString* proxy =
            new CNamedConstStringMTProxy(*source, m_pProxyInvoker, modelInvoker);
        return proxy;
    }
    return nullptr;
}

} // namespace AppEngine
} // namespace Zolva
