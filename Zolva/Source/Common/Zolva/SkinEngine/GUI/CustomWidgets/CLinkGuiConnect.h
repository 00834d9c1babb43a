#pragma once

#include "Zolva/SkinEngine/Actions/CLinkAppModel.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/IAppGuiConnect.h"

namespace Zolva {
namespace AppEngine {

// The link view of the model and the widget for an application object: ids give the objects of the model's
// dictionary (see CLinkAppModel, which notes the found ids in the list when one is given); the notifier is that of
// its widget. Nothing is owned.
class CLinkGuiConnect : public CLinkAppModel, public IAppGuiConnect
{
public:
    CLinkGuiConnect(CSkinModelFactory& factory, IAppGuiNotifier& notifier,
                    std::vector<Core::CCharString>* foundIds = nullptr)
        : CLinkAppModel(factory, foundIds), m_pNotifier(&notifier)
    {
    }

    Runtime::IDynamicObject* FindObject(const char* id) override { return CLinkAppModel::FindObject(id); }
    System::IThreadInvoker* GetThreadInvoker() override { return CLinkAppModel::GetThreadInvoker(); }
    System::ITimerProvider* GetTimerProvider() override { return CLinkAppModel::GetTimerProvider(); }
    IAppGuiNotifier& GetGuiNotifier() override { return *m_pNotifier; }

private:
    IAppGuiNotifier* m_pNotifier;
};

} // namespace AppEngine
} // namespace Zolva
