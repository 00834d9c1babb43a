#pragma once

#include "Zolva/Core/CoreUtilities/CCharEquals.h"
#include "Zolva/Core/CoreUtilities/CCharStringHash.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Runtime/IObjectFactory.h"
#include "Zolva/Core/Runtime/TTypeInfo.h"

#include <boost/unordered_map.hpp>

namespace Zolva {
namespace Runtime {

// The process-wide class registry: maps the pair (class id, interface id) to the factory that creates it. Ids
// are compared exactly, letter case included; null ids count as empty texts. Created empty by the first use of
// GetInstance (any static initialiser may register, whatever the order of initialisation) and destroyed at
// process exit; factories are not owned. No lock: registrations run during static initialisation, before other
// threads exist; afterwards the registry is only read.
class CObjectsFactory : public virtual IObjectFactory
{
public:
    static CObjectsFactory& GetInstance();

    // out = classId + "-" + interfaceId.
    static void MakeKey(Zolva::Core::CCharString& out, const char* classId, const char* interfaceId);

    bool IsRegistered(const char* classId, const char* interfaceId) const;
    // Inserts the pair with its factory; false, keeping the existing entry, when the pair is already there (and
    // for a null factory).
    bool Register(const char* classId, const char* interfaceId, IObjectFactory* factory);
    // Removes the pair; the factory is not deleted. No effect when absent.
    void Unregister(const char* classId, const char* interfaceId);

    using IObjectFactory::CreateObject;
    // The new object from the pair's factory; null when the pair is not registered.
    void* CreateObject(const char* classId, const char* interfaceId) override;

    CObjectsFactory(const CObjectsFactory&) = delete;
    CObjectsFactory& operator=(const CObjectsFactory&) = delete;
    ~CObjectsFactory() override;

private:
    CObjectsFactory();

    // Keys are new[] copies owned by the map.
    typedef boost::unordered_map<const char*, IObjectFactory*, Zolva::CoreUtilities::CCharStringHash,
                                 Zolva::CoreUtilities::CCharEquals>
        Map;
    Map m_Factories;
};

// The public functions of the registry, each on CObjectsFactory::GetInstance().
bool RegisterType(const char* classId, const char* interfaceId, IObjectFactory* factory);
void UnregisterType(const char* classId, const char* interfaceId);
bool ImplementsInterface(const char* classId, const char* interfaceId);
void* CreateObject(const char* classId, const char* interfaceId);
void* CreateObject(const char* id);

// Creates the class classId seen through interface I (the id of I from its type information); null when the pair
// is not registered. The caller owns the result.
template <class I>
I* CreateObject(const char* classId)
{
    return static_cast<I*>(CreateObject(classId, TTypeInfo<I>::GetInstance().GetId()));
}

} // namespace Runtime
} // namespace Zolva
