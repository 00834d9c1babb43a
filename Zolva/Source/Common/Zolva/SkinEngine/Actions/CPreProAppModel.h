#pragma once

#include "Zolva/SkinEngine/Actions/IAppModelConnect.h"

namespace Zolva {
namespace AppEngine {

class CSkinModelFactory;

// The pre-parse view of the model: every id an action looks up becomes a required id of the model factory's
// current model (with its dotted prefixes), so that the parse pass creates it; no object is ever found. Holds the
// model factory, not owned.
class CPreProAppModel : public IAppModelConnect
{
public:
    explicit CPreProAppModel(CSkinModelFactory& factory) : m_pFactory(&factory) {}

    // Adds the id (a null id is ignored) to the required ids and answers null.
    Runtime::IDynamicObject* FindObject(const char* id) override;
    System::IThreadInvoker* GetThreadInvoker() override;
    System::ITimerProvider* GetTimerProvider() override;

private:
    CSkinModelFactory* m_pFactory;
};

} // namespace AppEngine
} // namespace Zolva
