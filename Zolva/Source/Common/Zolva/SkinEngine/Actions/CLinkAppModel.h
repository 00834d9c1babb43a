#pragma once

#include "Zolva/SkinEngine/Actions/IAppModelConnect.h"

namespace Zolva {
namespace AppEngine {

class CSkinModelFactory;

// The link view of the model: ids are looked up in the all-objects dictionary the model factory links with (the
// target model's, or the model's). Holds the model factory, not owned.
class CLinkAppModel : public IAppModelConnect
{
public:
    explicit CLinkAppModel(CSkinModelFactory& factory) : m_pFactory(&factory) {}

    // The entry of the id, or null (nothing is reported here).
    Runtime::IDynamicObject* FindObject(const char* id) override;
    System::IThreadInvoker* GetThreadInvoker() override;
    System::ITimerProvider* GetTimerProvider() override;

private:
    CSkinModelFactory* m_pFactory;
};

} // namespace AppEngine
} // namespace Zolva
