/*
 * Loads the plug-in, shared and global skin models from the files the data paths name, and passes
 * model changes on as this object's own events. Connect starts the loads and unloads; these, like
 * state and enabled calls, are sent as commands to the model thread, where the matching Do method
 * works on the model. The plug-in model belongs to this instance, while the shared and global
 * models come from a registry that counts users by path. Each successful acquisition is therefore
 * remembered by its path and released with it.
 */
#include "Zolva/Audio/Plugin/Model/CAudioPluginModel.h"

#include "Zolva/Audio/Plugin/IAudioPluginDataPath.h"
#include "Zolva/Audio/Plugin/Model/CGlobalModelAutoLoadSaveUtility.h"
#include "Zolva/Audio/Plugin/Model/CSharedModelsRegistry.h"
#include "Zolva/Audio/Plugin/Model/PluginSkinModel.h"
#include "Zolva/Audio/Plugin/Model/SkinModelSharing.h"
#include "Zolva/Core/Core/Commands/TArgCommand.h"
#include "Zolva/Core/Core/Commands/TArgCommandWrapper.h"
#include "Zolva/Core/Core/Commands/TConstArgCommand.h"
#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/Core/CoreUtilities/TDestroyAdapter.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Core/System/CFilePath.h"
#include "Zolva/SkinEngine/Model/CSkinModel.h"

#include <cstdio>
#include <memory>

namespace Zolva {
namespace Audio {
namespace Plugin {

namespace {

// A model file the data paths name, "" when there is none.
void GetDataPathModelFile(const IPluginGUIConnections& connections, const char* (IAudioPluginDataPath::*getter)() const,
                          Core::CCharString& path)
{
    path = "";
    if (const IAudioPluginDataPath* paths = connections.GetDataPath())
    {
        // The member pointer lets the three file getters share this lookup; a null file name
        // becomes an empty path.
        const char* file = (paths->*getter)();
        path = file ? file : "";
    }
}

bool IsLoadablePluginModelFile(const Core::CCharString& path)
{
    // An empty path or a missing file is not an error: the load is skipped before a log exists, so
    // nothing is reported.
    return !path.IsEmpty() && System::CFilePath::FileExists(path.GetString());
}

// The Errors a model file's load logged, each on a line of the plug-in's log (the standard error stream), after
// the line that says the model was dropped. At most kMaxReportedErrors of them, then how many more there were.
bool ReportPluginModelErrors(const char* path, const CoreUtilities::CMemMessageLog& log)
{
    // Only messages of type error count here; a load that logged just other types keeps its model.
    const int errors = log.GetMessageCount(Core::IMessageLog::kError);
    if (errors == 0)
        return false;
    constexpr int kMaxReportedErrors = 20;
    const char* type = Core::IMessageLog::GetTypeName(Core::IMessageLog::kError);
    std::fprintf(stderr, "%s: The model file \"%s\" was not loaded: %d error%s\n", type, path, errors,
                 errors == 1 ? "" : "s");
    int reported = 0;
    // Walks the records of all types, and skipped ones do not use up the limit. With 23 errors, 20
    // are printed and the last line says 3 more.
    for (int i = 0; i < log.GetRecordCount() && reported < kMaxReportedErrors; ++i)
    {
        const CoreUtilities::CMemMessageLog::CRecord& record = log.GetRecord(i);
        if (record.m_Type != Core::IMessageLog::kError)
            continue;
        std::fprintf(stderr, "%s:   %s\n", type, record.m_Text.GetString());
        ++reported;
    }
    if (errors > reported)
        std::fprintf(stderr, "%s:   (%d more)\n", type, errors - reported);
    return true;
}

} // namespace

CAudioPluginModel::CAudioPluginModel()
    : m_pPluginModel(nullptr), m_pSharedModel(nullptr), m_pGlobalModel(nullptr),
      m_StateChangedNotifier(this, &CAudioPluginModel::NotifyStateChanged),
      m_NotifiedStateChangedNotifier(this, &CAudioPluginModel::NotifyNotifiedStateChanged),
      m_EnabledChangedNotifier(this, &CAudioPluginModel::NotifyEnabledChanged)
{
}

CAudioPluginModel::~CAudioPluginModel()
{
    // The trip to the model thread is saved when nothing is held. The notifiers are members of
    // this object, so models that may live on must lose them before it goes.
    if (m_pPluginModel || m_pSharedModel || m_pGlobalModel || !m_SharedModelPath.IsEmpty() ||
        !m_GlobalModelPath.IsEmpty())
        RunOnModelThread(&CAudioPluginModel::UnloadAll);
}

System::CMessageLoopThread* CAudioPluginModel::GetModelThread() const
{
    return m_ModelThread.GetInstance();
}

void CAudioPluginModel::RunOnModelThread(void (CAudioPluginModel::*work)()) const
{
    System::CMessageLoopThread* thread = GetModelThread();
    if (!thread)
        return;
    // The command is a local variable, so this relies on Invoke having finished the work when it
    // returns. The other Invoke calls in this class rely on the same.
    Core::TCommand<CAudioPluginModel> command(const_cast<CAudioPluginModel*>(this), work);
    thread->Invoke(&command, false);
}

void CAudioPluginModel::Connect(const IPluginGUIConnections* connections)
{
    // Assigned before loading, because the file path getters and the plug-in model's load read
    // m_Connections.
    m_Connections.Assign(connections);
    if (connections)
    {
        // The global and shared models come first because DoLoadPluginModel hands both pointers to
        // the plug-in model's load.
        LoadGlobalModel();
        LoadSharedModel();
        LoadPluginModel();
        return;
    }
    // Disconnecting goes in the reverse order of loading, so the plug-in model is gone before the
    // models it was given are released.
    if (m_pPluginModel)
        RunOnModelThread(&CAudioPluginModel::UnloadPluginModel);
    if (m_pSharedModel || !m_SharedModelPath.IsEmpty())
        RunOnModelThread(&CAudioPluginModel::UnloadSharedModel);
    if (m_pGlobalModel || !m_GlobalModelPath.IsEmpty())
        RunOnModelThread(&CAudioPluginModel::UnloadGlobalModel);
}

AppEngine::CSkinModel* CAudioPluginModel::CreateSkinModel() const
{
    // The thread is used without a null check: this is called from load work that already runs on
    // it.
    System::CMessageLoopThread* thread = GetModelThread();
    return new AppEngine::CSkinModel(&thread->GetTimerProvider(), thread, nullptr);
}

void CAudioPluginModel::LoadPluginModel()
{
    // Unlike the shared and global models, the plug-in model is loaded afresh at every connect,
    // since it is bound to the connections passed to its load.
    if (m_pPluginModel)
        RunOnModelThread(&CAudioPluginModel::UnloadPluginModel);
    Core::CCharString path;
    GetPluginModelFilePath(path);
    LoadModelFileOnModelThread(path, &CAudioPluginModel::DoLoadPluginModel);
}

void CAudioPluginModel::DoLoadPluginModel(const char* path)
{
    AppEngine::CSkinModel* model = CreateSkinModel();
    // The member points at the model while its file is still loading, so the error path below has
    // to clear it before deleting the model.
    m_pPluginModel = model;
    m_PluginModelPath = path;
    CoreUtilities::CMemMessageLog log;
    model->SetMessageLog(&log);
    LoadPluginSkinModel(path, *model, m_Connections, &log, &m_StateChangedNotifier, &m_NotifiedStateChangedNotifier,
                        m_pSharedModel, m_pGlobalModel);
    GetModelThread()->GetTimerSerializer().ResetCounters();
    // A single error drops the whole model; the instance then goes on without one, as if there
    // were no file.
    if (ReportPluginModelErrors(path, log))
    {
        m_pPluginModel = nullptr;
        m_PluginModelPath = "";
        delete model;
        return;
    }
    // Attached only after a load without errors, so the dropped model above needs no removal.
    // UnloadPluginModel removes the same three listeners.
    model->GetPersistentChangedEvent().AddListener(&m_StateChangedNotifier);
    model->GetTrackedChangedEvent().AddListener(&m_NotifiedStateChangedNotifier);
    model->GetEnabledChangedEvent().AddListener(&m_EnabledChangedNotifier);
    // The log is local to this function, so the model must let go of it before returning.
    model->SetMessageLog(nullptr);
}

AppEngine::ISkinModel* CAudioPluginModel::AcquireSharedModel(const char* path, bool& created)
{
    created = false;
    CSharedModelsRegistry& registry = CSharedModelsRegistry::Get();
    if (CSharedModelsRegistry::SEntry* entry = registry.Find(path))
    {
        // Another user of a file that is already loaded gets the same model, and the file is not
        // read again. Each such use must be paired with one Release of the same path.
        ++entry->m_Users;
        return entry->m_pModel;
    }
    AppEngine::CSkinModel* model = CreateSkinModel();
    CoreUtilities::CMemMessageLog log;
    model->SetMessageLog(&log);
    LoadModelFile(path, *model, &log);
    GetModelThread()->GetTimerSerializer().ResetCounters();
    if (ReportPluginModelErrors(path, log))
    {
        delete model;
        return nullptr;
    }
    model->SetMessageLog(nullptr);
    if (!registry.Add(path, model))
        return nullptr;
    // Tells the caller that this call loaded the file, so work needed once per model can be done
    // by the first user alone.
    created = true;
    return model;
}

void CAudioPluginModel::LoadSharedModel()
{
    // A held model is kept on reconnecting. Acquiring it again would count a second use, while
    // unloading releases only one.
    if (m_pSharedModel)
        return;
    Core::CCharString path;
    GetSharedModelFilePath(path);
    LoadModelFileOnModelThread(path, &CAudioPluginModel::DoLoadSharedModel);
}

void CAudioPluginModel::LoadModelFileOnModelThread(const Core::CCharString& path,
                                                   void (CAudioPluginModel::*load)(const char*))
{
    // With no file to load, the model pointer stays null, which the rest of the class treats as
    // having no model.
    if (!IsLoadablePluginModelFile(path))
        return;
    System::CMessageLoopThread* thread = GetModelThread();
    if (!thread)
        return;
    // The command receives a pointer to the text of path, which the caller's string keeps alive
    // during the call.
    Core::TArgCommandWrapper<Core::TArgCommand<CAudioPluginModel, const char*>> command(this, load,
                                                                                         path.GetString());
    thread->Invoke(&command, false);
}

void CAudioPluginModel::DoLoadSharedModel(const char* path)
{
    bool created = false;
    m_pSharedModel = AcquireSharedModel(path, created);
    // The path is stored only after success, because a non-empty path later means there is a use
    // to release.
    if (!m_pSharedModel)
        return;
    m_SharedModelPath = path;
    // The two state events are forwarded, but not the enabled event: IsEnabled and SetEnabled
    // concern the plug-in model alone.
    m_pSharedModel->GetPersistentChangedEvent().AddListener(&m_StateChangedNotifier);
    m_pSharedModel->GetTrackedChangedEvent().AddListener(&m_NotifiedStateChangedNotifier);
}

void CAudioPluginModel::LoadGlobalModel()
{
    if (m_pGlobalModel)
        return;
    Core::CCharString path;
    GetGlobalModelFilePath(path);
    LoadModelFileOnModelThread(path, &CAudioPluginModel::DoLoadGlobalModel);
}

void CAudioPluginModel::DoLoadGlobalModel(const char* path)
{
    bool created = false;
    m_pGlobalModel = AcquireSharedModel(path, created);
    if (!m_pGlobalModel)
        return;
    // No listeners are added here, so a change of the global model does not raise this instance's
    // state events.
    m_GlobalModelPath = path;
    // A model that was already in the registry got its state file from the instance that loaded
    // it; a second utility would write the same file again.
    if (!created)
        return;
    // The first load of the file: the model's state file in the preferences folder restores the global model
    // before any instance reads it, and every change writes it. Without a preferences folder nothing is kept.
    const IAudioPluginDataPath* paths = m_Connections.GetDataPath();
    const char* folder = paths ? paths->GetPreferencesFolder() : "";
    if (!folder || !*folder)
        return;
    System::CFilePath::CreateFolderPath(folder);
    Core::CCharString name(m_pGlobalModel->GetName());
    // A model named Main keeps its state in Main.xml; a model without a name takes the last
    // component of its file's path instead.
    if (name.IsEmpty())
        name.Attach(System::CFilePath(path).GetLastComponent());
    name.Append(".xml");
    System::CFilePath file(folder);
    file.AppendComponent(name.GetString());
    CGlobalModelAutoLoadSaveUtility* utility = new CGlobalModelAutoLoadSaveUtility(m_pGlobalModel, file.GetString());
    // The utility is handed to the model and not kept here, because other users can hold the model
    // after this instance has released it.
    m_pGlobalModel->AdoptObject(new CoreUtilities::TDestroyAdapter<CGlobalModelAutoLoadSaveUtility>(utility));
}

void CAudioPluginModel::UnloadPluginModel()
{
    if (m_pPluginModel)
    {
        // The listeners come off before the deletion, while the events still exist.
        m_pPluginModel->GetPersistentChangedEvent().RemoveListener(&m_StateChangedNotifier);
        m_pPluginModel->GetTrackedChangedEvent().RemoveListener(&m_NotifiedStateChangedNotifier);
        m_pPluginModel->GetEnabledChangedEvent().RemoveListener(&m_EnabledChangedNotifier);
        delete m_pPluginModel;
        m_pPluginModel = nullptr;
    }
    m_PluginModelPath = "";
}

void CAudioPluginModel::UnloadSharedModel()
{
    if (m_pSharedModel)
    {
        // Other instances may keep this model alive, so it is not deleted here, and a notifier
        // left behind would be called after this object is gone.
        m_pSharedModel->GetPersistentChangedEvent().RemoveListener(&m_StateChangedNotifier);
        m_pSharedModel->GetTrackedChangedEvent().RemoveListener(&m_NotifiedStateChangedNotifier);
        m_pSharedModel = nullptr;
    }
    // Clearing the path afterwards makes a second unload harmless: the use is given back once.
    if (!m_SharedModelPath.IsEmpty())
        CSharedModelsRegistry::Get().Release(m_SharedModelPath.GetString());
    m_SharedModelPath = "";
}

void CAudioPluginModel::UnloadGlobalModel()
{
    // There are no listeners to remove, as DoLoadGlobalModel adds none.
    m_pGlobalModel = nullptr;
    if (!m_GlobalModelPath.IsEmpty())
        CSharedModelsRegistry::Get().Release(m_GlobalModelPath.GetString());
    m_GlobalModelPath = "";
}

void CAudioPluginModel::UnloadAll()
{
    // The plug-in model goes first because it was loaded with pointers to the other two.
    UnloadPluginModel();
    UnloadSharedModel();
    UnloadGlobalModel();
}

bool CAudioPluginModel::IsEnabled() const
{
    // Without a model the answer needs no thread. DoIsEnabled tests the pointer again when it runs
    // on the model thread.
    if (!m_pPluginModel)
        return true;
    System::CMessageLoopThread* thread = GetModelThread();
    // Stays true when there is no thread to ask, the same answer as without a model.
    bool enabled = true;
    if (!thread)
        return enabled;
    // The answer comes back through a pointer to the local variable, which is read once Invoke has
    // returned.
    Core::TArgCommandWrapper<Core::TConstArgCommand<CAudioPluginModel, bool*>> command(
        this, &CAudioPluginModel::DoIsEnabled, &enabled);
    thread->Invoke(&command, false);
    return enabled;
}

void CAudioPluginModel::DoIsEnabled(bool* enabled) const
{
    *enabled = m_pPluginModel ? m_pPluginModel->IsEnabled() : true;
}

void CAudioPluginModel::SetEnabled(bool enabled)
{
    // Without a model the request is dropped and not remembered for a model loaded later.
    if (!m_pPluginModel)
        return;
    System::CMessageLoopThread* thread = GetModelThread();
    if (!thread)
        return;
    Core::TArgCommandWrapper<Core::TArgCommand<CAudioPluginModel, bool>> command(this, &CAudioPluginModel::DoSetEnabled,
                                                                                 enabled);
    thread->Invoke(&command, false);
}

void CAudioPluginModel::DoSetEnabled(bool enabled)
{
    // Nothing is notified here: the enabled event is raised through the listener on the model's
    // own event.
    if (m_pPluginModel)
        m_pPluginModel->SetEnabled(enabled);
}

Core::IEventProvider& CAudioPluginModel::GetEnabledChangedEvent()
{
    return m_EnabledChangedEvent;
}

const AppEngine::ISkinModel* CAudioPluginModel::GetPluginModel() const
{
    // Null before a load, after an unload and when the file was missing or dropped for errors, so
    // callers must test it. The pointer ends with the next unload or reload.
    return m_pPluginModel;
}

AppEngine::ISkinModel* CAudioPluginModel::GetPluginModel()
{
    return m_pPluginModel;
}

const AppEngine::ISkinModel* CAudioPluginModel::GetSharedModel() const
{
    return m_pSharedModel;
}

AppEngine::ISkinModel* CAudioPluginModel::GetSharedModel()
{
    return m_pSharedModel;
}

const AppEngine::ISkinModel* CAudioPluginModel::GetGlobalModel() const
{
    return m_pGlobalModel;
}

AppEngine::ISkinModel* CAudioPluginModel::GetGlobalModel()
{
    return m_pGlobalModel;
}

Core::IEventProvider& CAudioPluginModel::GetStateChangedEvent()
{
    return m_StateChangedEvent;
}

Core::IEventProvider& CAudioPluginModel::GetNotifiedStateChangedEvent()
{
    return m_NotifiedStateChangedEvent;
}

const char* CAudioPluginModel::GetStateObjectName() const
{
    const char* name = m_pPluginModel ? m_pPluginModel->GetName() : nullptr;
    // This name is the key of the model's object in the saved state, used for both writing and
    // reading. A model whose name changes no longer finds the object saved under the old one.
    return name && *name ? name : "model";
}

bool CAudioPluginModel::Serialize(Serialization::IWriteDataStream& stream) const
{
    // Having no model counts as success, so the rest of a state can still be saved.
    if (!m_pPluginModel)
        return true;
    System::CMessageLoopThread* thread = GetModelThread();
    if (!thread)
        return true;
    Core::TArgCommandWrapper<Core::TConstArgCommand<CAudioPluginModel, Serialization::IWriteDataStream*>> command(
        this, &CAudioPluginModel::DoSerialize, &stream);
    thread->Invoke(&command, false);
    return true;
}

void CAudioPluginModel::DoSerialize(Serialization::IWriteDataStream* stream) const
{
    // Only the plug-in model goes into the instance's state; the shared and global models belong
    // to several users.
    if (m_pPluginModel)
        stream->WriteObject(GetStateObjectName(), *m_pPluginModel);
}

bool CAudioPluginModel::DeSerialize(const Serialization::IReadDataStream& stream)
{
    if (!m_pPluginModel)
        return true;
    System::CMessageLoopThread* thread = GetModelThread();
    if (!thread)
        return true;
    Core::TArgCommandWrapper<Core::TArgCommand<CAudioPluginModel, const Serialization::IReadDataStream*>> command(
        this, &CAudioPluginModel::DoDeSerialize, &stream);
    thread->Invoke(&command, false);
    return true;
}

void CAudioPluginModel::DoDeSerialize(const Serialization::IReadDataStream* stream)
{
    if (!m_pPluginModel)
        return;
    // A full state without the model's object makes the model read an empty one, while an
    // incremental state without it leaves the model untouched.
    if (!stream->ReadObject(GetStateObjectName(), *m_pPluginModel) && !stream->IsIncremental())
    {
        const Serialization::CMemDataObject empty;
        m_pPluginModel->DeSerialize(empty);
    }
}

void CAudioPluginModel::GetPluginModelFilePath(Core::CCharString& path) const
{
    GetDataPathModelFile(m_Connections, &IAudioPluginDataPath::GetPluginModelFile, path);
}

void CAudioPluginModel::GetSharedModelFilePath(Core::CCharString& path) const
{
    GetDataPathModelFile(m_Connections, &IAudioPluginDataPath::GetSharedModelFile, path);
}

void CAudioPluginModel::GetGlobalModelFilePath(Core::CCharString& path) const
{
    GetDataPathModelFile(m_Connections, &IAudioPluginDataPath::GetGlobalModelFile, path);
}

void CAudioPluginModel::NotifyStateChanged()
{
    // Reached from both the plug-in and the shared model, on whichever thread raises their event,
    // so listeners cannot tell which of the two changed.
    m_StateChangedEvent.Notify();
}

void CAudioPluginModel::NotifyNotifiedStateChanged()
{
    m_NotifiedStateChangedEvent.Notify();
}

void CAudioPluginModel::NotifyEnabledChanged()
{
    m_EnabledChangedEvent.Notify();
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
