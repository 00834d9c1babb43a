#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/CoreUtilities/CCharStringEquals.h"
#include "Zolva/Core/CoreUtilities/CCharStringHash.h"

#include <boost/unordered_map.hpp>

namespace Zolva {
namespace AppEngine {
class ISkinModel;
} // namespace AppEngine
namespace Audio {
namespace Plugin {

// The skin models that every instance of the plug-in in the process shares (the shared and the global model),
// keyed by the model file they were loaded from. Each entry owns its model and counts its users; the model is
// deleted when its last user releases the entry, and only then does the entry leave the registry, so an entry is
// never used after it was taken out. One registry per plug-in module (Get), made on first use and destroyed at
// process exit; it is read and written only on the model thread and takes no lock.
class CSharedModelsRegistry
{
public:
    struct SEntry
    {
        AppEngine::ISkinModel* m_pModel;
        int m_Users;
    };

    CSharedModelsRegistry();
    // Deletes the models still registered.
    ~CSharedModelsRegistry();
    CSharedModelsRegistry(const CSharedModelsRegistry&) = delete;
    CSharedModelsRegistry& operator=(const CSharedModelsRegistry&) = delete;

    // The module's registry.
    static CSharedModelsRegistry& Get();

    // The entry of the file, or null.
    SEntry* Find(const char* path);
    // Registers a model for the file with one user and takes it over; false (the model is deleted) when the file
    // already has an entry or an argument is null.
    bool Add(const char* path, AppEngine::ISkinModel* model);
    // One user less for the file's entry; at the last user the model is deleted and the entry removed. True when
    // the model was deleted; false also when the file has no entry.
    bool Release(const char* path);
    int GetCount() const { return int(m_Entries.size()); }

private:
    typedef boost::unordered_map<Core::CCharString, SEntry, CoreUtilities::CCharStringHash,
                                 CoreUtilities::CCharStringEquals>
        Entries;
    Entries m_Entries;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
