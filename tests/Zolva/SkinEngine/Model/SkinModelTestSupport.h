#pragma once

// Stand-ins for the objects a skin model registers (connected wrappers, proxies, collections, pausables) and a
// recorder of the ids the model publishes.

#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Events/TArgEventProvider.h"
#include "Zolva/Core/Runtime/TDynamicInterface.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureString.h"
#include "Zolva/SkinEngine/Model/CSkinModel.h"
#include "Zolva/SkinEngine/Objects/TModelObjectKind.h"
#include "Support/TestCommands.h"

#include <string>
#include <vector>

namespace ZolvaTest {

using Zolva::AppEngine::CSkinModel;
using Zolva::AppEngine::ISkinDynamicObjectsDictionary;
using Zolva::AppEngine::ISkinModel;
namespace Objects = Zolva::DataModel::Objects;

// Records, in order, every id the model's all-objects dictionary adds.
class CAddedIds
{
public:
    explicit CAddedIds(CSkinModel& model)
        : m_pModel(&model),
          m_Listener([this](ISkinDynamicObjectsDictionary::Entry& entry) { m_Ids.push_back(entry.id); })
    {
        model.GetAllObjects().GetObjectAddedEvent().AddListener(&m_Listener);
    }
    ~CAddedIds() { m_pModel->GetAllObjects().GetObjectAddedEvent().RemoveListener(&m_Listener); }

    const std::vector<std::string>& Get() const { return m_Ids; }

private:
    CSkinModel* m_pModel;
    TFunctionArgCommand<ISkinDynamicObjectsDictionary::Entry&> m_Listener;
    std::vector<std::string> m_Ids;
};

// The face I of the object published under `id`, or null.
template <class I>
I* FindFace(ISkinModel& model, const char* id)
{
    Zolva::Runtime::IDynamicObject* object = model.GetAllObjects().Find(id);
    if (!object)
        return nullptr;
    return Zolva::Runtime::TDynamicInterface<I>::Find(*object, Zolva::AppEngine::TModelObjectKind<I>::GetId());
}

// Counts the notifications of an event while alive.
class CNotifications
{
public:
    explicit CNotifications(Zolva::Core::IEventProvider& event)
        : m_pEvent(&event), m_Count(0), m_Listener([this] { ++m_Count; })
    {
        event.AddListener(&m_Listener);
    }
    ~CNotifications() { m_pEvent->RemoveListener(&m_Listener); }
    int Count() const { return m_Count; }

private:
    Zolva::Core::IEventProvider* m_pEvent;
    int m_Count;
    CFunctionCommand m_Listener;
};

// A model parameter that tells when it is deleted.
class CCountedParam : public Objects::CCaptureParam
{
public:
    explicit CCountedParam(int* deleted = nullptr) : m_pDeleted(deleted) {}
    ~CCountedParam() override
    {
        if (m_pDeleted)
            ++*m_pDeleted;
    }

private:
    int* m_pDeleted;
};

// A parameter that stands for another object: counts its disconnections.
class CTestConnectedParam : public Objects::CCaptureParam, public virtual ISkinModel::ConnectedParam
{
public:
    void Disconnect() override { ++m_Disconnects; }
    int m_Disconnects = 0;
};

// A timer-polled parameter proxy: counts its updates and keeps its refresh time and update switch.
class CTestParamProxy : public Objects::CCaptureParam, public virtual ISkinModel::ParamTimerProxy
{
public:
    void UpdateProxyValue() override { ++m_Updates; }
    void EnableProxyValueUpdate(bool enable) override { m_UpdatesEnabled = enable; }
    void SetRefreshTime(int milliseconds) override { m_RefreshTime = milliseconds; }
    int GetRefreshTime() const override { return m_RefreshTime; }
    int m_Updates = 0;
    bool m_UpdatesEnabled = true;
    int m_RefreshTime = 0;
};

// Something the model pauses and disconnects, logging each call as a word.
class CTestPausable : public Zolva::DataModel::IDisconnectAndPause
{
public:
    explicit CTestPausable(std::string* log) : m_pLog(log) {}
    void Pause(bool paused) override { *m_pLog += paused ? "pause " : "resume "; }
    void Disconnect() override { *m_pLog += "disconnect "; }

private:
    std::string* m_pLog;
};

// A collection whose count anyone may set.
class CTestCollection : public virtual Zolva::DataModel::ICollection
{
public:
    int GetCount() const override { return m_Count; }
    void SetCount(int count) override
    {
        m_CountChanging.Notify(count);
        m_Count = count;
        m_CountChanged.Notify();
    }
    Zolva::Core::TIArgEventProvider<int>& GetCountChangingEvent() override { return m_CountChanging; }
    Zolva::Core::IEventProvider& GetCountChangedEvent() override { return m_CountChanged; }
    bool PreCompile() override { return true; }
    void Disconnect() override { ++m_Disconnects; }
    int m_Disconnects = 0;

private:
    int m_Count = 0;
    Zolva::Core::TArgEventProvider<int> m_CountChanging;
    Zolva::Core::CEventProvider m_CountChanged;
};

} // namespace ZolvaTest
