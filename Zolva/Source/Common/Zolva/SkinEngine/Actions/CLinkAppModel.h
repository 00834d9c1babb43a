#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/SkinEngine/Actions/IAppModelConnect.h"

#include <vector>

namespace Zolva {
namespace AppEngine {

class CSkinModelFactory;

// The link view of the model: ids are looked up in the all-objects dictionary the model factory links with (the
// target model's, or the model's). With a list of found ids, every id that gives an object is added to it once, so
// that the caller knows what the action bound. Holds the model factory and the list, not owned.
class CLinkAppModel : public IAppModelConnect
{
public:
    explicit CLinkAppModel(CSkinModelFactory& factory, std::vector<Core::CCharString>* foundIds = nullptr)
        : m_pFactory(&factory), m_pFoundIds(foundIds)
    {
    }

    // The entry of the id, or null (nothing is reported here).
    Runtime::IDynamicObject* FindObject(const char* id) override;
    System::IThreadInvoker* GetThreadInvoker() override;
    System::ITimerProvider* GetTimerProvider() override;

private:
    CSkinModelFactory* m_pFactory;
    std::vector<Core::CCharString>* m_pFoundIds;
};

} // namespace AppEngine
} // namespace Zolva
