#pragma once

#include "Zolva/Audio/Plugin/IAudioPluginModel.h"
#include "Zolva/Audio/Plugin/Internals/CGUIConnections.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Ownership/TSingletonInstance.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Serialization/ISerializable.h"
#include "Zolva/Core/System/CCriticalSection.h"
#include "Zolva/Core/System/CMTEventProvider.h"
#include "Zolva/Core/System/CMessageLoopThread.h"

namespace Zolva {
namespace AppEngine {
class CSkinModel;
} // namespace AppEngine
namespace Audio {
namespace Plugin {

// The plug-in model of an instance: the skin models it carries beside its DSP parameters, built from the model
// files of the bundle's data folder ("Model/model.model", "shared.model" and "global.model", as the data paths of
// the connections name them):
// - the plug-in model, the instance's own, whose persistent objects are part of the instance state (Serialize and
//   DeSerialize write and read them under the model's MODEL id, or "model" for an unnamed model);
// - the shared model, one per model file for every instance of the plug-in in the process, its state not saved;
// - the global model, shared in the same way, its persistent state kept in "<name>.xml" (root "Global") in the
//   preferences folder (CGlobalModelAutoLoadSaveUtility).
//
// Threads: every skin model of every instance lives on one process-wide model thread (a CMessageLoopThread made by
// the first plug-in model that needs it, through a TSingletonInstance, and joined with the last). Every operation
// that touches a skin model runs there and the caller waits (an operation made on the model thread runs at once);
// the models' timers and posted work run there too. The model thread takes no lock of the instance. Other threads
// reach the models' objects only through thread-safe proxies (ExposeObjectsToSkinModel). The three events are
// notified on the model thread. A plug-in model is made, connected and destroyed on one thread other than the
// model thread (the host's main thread, as a rule).
//
// A model file that gives at least one Error while it loads leaves that model unloaded (its messages are dropped);
// a missing file or data path loads nothing and reports nothing. Model files come only from the data paths.
class CAudioPluginModel : public virtual IAudioPluginModel, public virtual Serialization::ISerializable
{
public:
    typedef Core::TSingletonInstance<System::CMessageLoopThread, System::CCriticalSection> ModelThreadHolder;

    CAudioPluginModel();
    // Unloads what is loaded (on the model thread), then releases the model thread; the last plug-in model of
    // the process joins it.
    ~CAudioPluginModel() override;
    CAudioPluginModel(const CAudioPluginModel&) = delete;
    CAudioPluginModel& operator=(const CAudioPluginModel&) = delete;

    // With connections (a snapshot is kept): loads the global model, the shared model and the plug-in model, in
    // that order; a loaded shared or global model stays, the plug-in model is loaded again from its file. With
    // null: unloads the plug-in, shared and global models and resets the snapshot. Caller's thread; blocks while
    // the model thread works. The connections' objects must stay valid until Connect(null).
    void Connect(const IPluginGUIConnections* connections);

    // True when no plug-in model is loaded, else the plug-in skin model's flag (read on the model thread).
    bool IsEnabled() const override;
    // Enables or disables the plug-in skin model (its timers run or pause); nothing without one.
    void SetEnabled(bool enabled) override;
    // Notified on the model thread when the plug-in skin model is enabled or disabled.
    Core::IEventProvider& GetEnabledChangedEvent() override;

    const AppEngine::ISkinModel* GetPluginModel() const override;
    AppEngine::ISkinModel* GetPluginModel() override;
    const AppEngine::ISkinModel* GetSharedModel() const override;
    AppEngine::ISkinModel* GetSharedModel() override;
    const AppEngine::ISkinModel* GetGlobalModel() const override;
    AppEngine::ISkinModel* GetGlobalModel() override;
    Core::IEventProvider& GetStateChangedEvent() override;
    Core::IEventProvider& GetNotifiedStateChangedEvent() override;

    // With a plug-in model: writes its state as one object named after it. True in every case.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // With a plug-in model: reads the object named after it; a complete stream without it applies the empty model
    // state, an incremental one (an undo snapshot) leaves the model as it is. True in every case.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    // The model files the data paths of the connections name ("" without data paths).
    void GetPluginModelFilePath(Core::CCharString& path) const;
    void GetSharedModelFilePath(Core::CCharString& path) const;
    void GetGlobalModelFilePath(Core::CCharString& path) const;

    // The files the loaded models came from ("" for a model not loaded). Caller's thread, between operations.
    const char* GetLoadedPluginModelFile() const { return m_PluginModelPath.GetString(); }
    const char* GetLoadedSharedModelFile() const { return m_SharedModelPath.GetString(); }
    const char* GetLoadedGlobalModelFile() const { return m_GlobalModelPath.GetString(); }

private:
    // The model thread, counted for this object from its first use on.
    System::CMessageLoopThread* GetModelThread() const;
    // Runs the member on the model thread and waits.
    void RunOnModelThread(void (CAudioPluginModel::*work)()) const;

    AppEngine::CSkinModel* CreateSkinModel() const;
    void LoadPluginModel();
    void LoadSharedModel();
    void LoadGlobalModel();
    // Runs the load step with the file's path on the model thread and waits, when the file can be loaded and the
    // thread exists.
    void LoadModelFileOnModelThread(const Core::CCharString& path, void (CAudioPluginModel::*load)(const char*));
    // On the model thread.
    void DoLoadPluginModel(const char* path);
    void DoLoadSharedModel(const char* path);
    void DoLoadGlobalModel(const char* path);
    // Loads a shared or global model file into a new registered model, or takes the registered one; null on error.
    AppEngine::ISkinModel* AcquireSharedModel(const char* path, bool& created);
    void UnloadPluginModel();
    void UnloadSharedModel();
    void UnloadGlobalModel();
    void UnloadAll();
    void DoIsEnabled(bool* enabled) const;
    void DoSetEnabled(bool enabled);
    void DoSerialize(Serialization::IWriteDataStream* stream) const;
    void DoDeSerialize(const Serialization::IReadDataStream* stream);
    // The id of the plug-in model's state object: its name, or "model".
    const char* GetStateObjectName() const;

    void NotifyStateChanged();
    void NotifyNotifiedStateChanged();
    void NotifyEnabledChanged();

    AppEngine::ISkinModel* m_pPluginModel;
    AppEngine::ISkinModel* m_pSharedModel;
    AppEngine::ISkinModel* m_pGlobalModel;
    CGUIConnections m_Connections;
    mutable ModelThreadHolder m_ModelThread;
    Core::CCharString m_PluginModelPath;
    Core::CCharString m_SharedModelPath;
    Core::CCharString m_GlobalModelPath;
    System::CMTEventProvider m_StateChangedEvent;
    System::CMTEventProvider m_NotifiedStateChangedEvent;
    System::CMTEventProvider m_EnabledChangedEvent;
    Core::TCommand<CAudioPluginModel> m_StateChangedNotifier;
    Core::TCommand<CAudioPluginModel> m_NotifiedStateChangedNotifier;
    Core::TCommand<CAudioPluginModel> m_EnabledChangedNotifier;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
