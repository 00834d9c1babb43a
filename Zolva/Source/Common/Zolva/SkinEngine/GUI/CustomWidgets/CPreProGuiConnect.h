#pragma once

#include "Zolva/SkinEngine/Actions/CPreProAppModel.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/IAppGuiConnect.h"

namespace Zolva {
namespace AppEngine {

// The pre-parse view of the model and the widget for an application object: every id it looks up becomes required
// and no object is found (see CPreProAppModel); the notifier is that of its widget. Nothing is owned.
class CPreProGuiConnect : public CPreProAppModel, public IAppGuiConnect
{
public:
    CPreProGuiConnect(CSkinModelFactory& factory, IAppGuiNotifier& notifier) : CPreProAppModel(factory), m_pNotifier(&notifier) {}

    Runtime::IDynamicObject* FindObject(const char* id) override { return CPreProAppModel::FindObject(id); }
    System::IThreadInvoker* GetThreadInvoker() override { return CPreProAppModel::GetThreadInvoker(); }
    System::ITimerProvider* GetTimerProvider() override { return CPreProAppModel::GetTimerProvider(); }
    IAppGuiNotifier& GetGuiNotifier() override { return *m_pNotifier; }

private:
    IAppGuiNotifier* m_pNotifier;
};

} // namespace AppEngine
} // namespace Zolva
