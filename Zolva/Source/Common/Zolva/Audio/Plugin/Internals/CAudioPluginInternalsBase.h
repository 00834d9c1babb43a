#pragma once

#include "Zolva/Audio/DSP/AudioInitInfo.h"
#include "Zolva/Audio/DSP/Bypass/CFilterBypassManager.h"
#include "Zolva/Audio/DSP/Properties/CFilterProductInfo.h"
#include "Zolva/Audio/DSP/IFilter.h"
#include "Zolva/Audio/Plugin/CaptureFactories/TConstMTCaptureObjectFactories.h"
#include "Zolva/Audio/Plugin/CaptureFactories/TMTRefCountCaptureObjectFactories.h"
#include "Zolva/Audio/Plugin/IPresetsManager.h"
#include "Zolva/Audio/Plugin/IStaticSettings.h"
#include "Zolva/Audio/Plugin/Internals/CAudioPluginInternalsInitParams.h"
#include "Zolva/Audio/Plugin/Internals/CGUIConnections.h"
#include "Zolva/Audio/MIDI/CMIDIEvent.h"
#include "Zolva/Audio/Plugin/MIDIControl/CMIDIController.h"
#include "Zolva/Audio/Plugin/MIDIControl/CMIDIDispatch.h"
#include "Zolva/Audio/Plugin/Paths/CPackageInfo.h"
#include "Zolva/Audio/Plugin/Presets/CInstancePresets.h"
#include "Zolva/Audio/Plugin/Processing/CBlockPipeline.h"
#include "Zolva/Audio/Plugin/Processing/CHostBlock.h"
#include "Zolva/Audio/Plugin/State/CInstanceState.h"
#include "Zolva/Core/Containers/TConstVectorMux.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Values/TValue.h"
#include "Zolva/Core/CoreUtilities/TCollection.h"
#include "Zolva/Core/CoreUtilities/TDynamicCollection.h"
#include "Zolva/Core/Serialization/History/CIncrementalHistoryManager.h"
#include "Zolva/Core/Serialization/ISerializable.h"
#include "Zolva/Core/System/CCriticalSection.h"
#include "Zolva/Core/System/CMTEventProvider.h"
#include "Zolva/Core/System/CMessageLoop.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CMTCaptureParam.h"
#include "Zolva/DataModel/Objects/Descriptors/CCurveInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/CCustomPropertyInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/CStringInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/CSurfaceInfo.h"

#include <atomic>
#include <vector>

namespace Zolva {
namespace Audio {
namespace Plugin {

class CAudioPluginModel;
class IPluginGUI;

// The instance internals: the one object per plug-in instance that joins the product's filter, the editor, the
// plug-in model, the MIDI controller, the undo history, the presets and the thread-safe capture-object factories
// through which other threads see the filter's inputs and outputs, with a message-loop thread of its own and
// its timers (release, idle, program change). A host adapter owns one per processing instance: it builds it with
// the creation parameters, attaches its parameter lists (AttachHost), initialises it for a sample rate
// (InitAudio), feeds it blocks and MIDI, has it write and read the instance state, and finally calls Shutdown
// and deletes it.
//
// "Bypass" is input parameter 0; the filter's input parameter i is input parameter i + 1.
//
// Ownership: the filter and the editor of the creation parameters belong to the internals from construction on.
// Host parameter lists, the input-object listener and the host notifier given to AttachHost are not owned; the
// host adapter keeps them until Shutdown has returned.
//
// Its parts are member objects that reach it through its public getters: the block pipeline (CBlockPipeline:
// initialisation, the block, the output publication, the idle update, with the audio set-up values), the MIDI
// dispatch (CMIDIDispatch, with the MIDI program state), the presets (CInstancePresets) and the instance state
// (CInstanceState). Its own operations keep their names and hand the work to them. A host adapter drives a block with one call, ProcessBlock, after handing the block's MIDI
// events to ReceiveMIDIInputEvent, and publishes the outputs outside blocks with PublishOutputs.
//
// Threads and locks (all locks recursive):
// - Host main thread: construction, AttachHost, Shutdown, destruction.
// - Audio thread: ReceiveMIDIInputEvent and ProcessBlock, and the steps the latter runs (PrepareBlockVariations,
//   the filter call between LockDSP and UnlockDSP, AdvanceOutputSync, PublishOutputs, RefreshOutputs(false),
//   HandleMIDIInputEvent and HandleMIDIOutput). None of them allocates or waits: the DSP
//   lock is taken only when the filter has an internal state (DSP lock needed), the input-values lock and the
//   output-sync lock only with a try-lock (a busy lock skips the step; it is retried at the next block), and
//   notifications made on the audio thread never wait for a listener list.
// - The loop thread: the release timer (100 ms, only with input strings, curves, surfaces or custom properties),
//   the idle timer (50 ms) and the program-change timer (50 ms). The idle timer meets the audio path only through
//   the processing lock, which it only tries, and the atomic activity and running flags.
// - Any thread: the state writer and reader and the presets manager, under the state lock.
class CAudioPluginInternalsBase : public virtual Serialization::ISerializable, public virtual IPresetsManager
{
public:
    typedef ::Zolva::Audio::Plugin::IStaticSettings IStaticSettings;
    typedef IPluginGUIConnections::CaptureParams CaptureParams;
    typedef TMTRefCountCaptureObjectFactories<const char*, DataModel::Objects::IConstStringInfo,
                                              DataModel::Objects::CStringInfo>
        InputStringsFactories;
    typedef TMTRefCountCaptureObjectFactories<const Math::IFunction&, DataModel::Objects::IConstCurveInfo,
                                              DataModel::Objects::CCurveInfo>
        InputCurvesFactories;
    typedef TMTRefCountCaptureObjectFactories<const Math::IBinaryFunction&, DataModel::Objects::IConstSurfaceInfo,
                                              DataModel::Objects::CSurfaceInfo>
        InputSurfacesFactories;
    typedef TMTRefCountCaptureObjectFactories<const DataModel::Objects::IDynamicPropertyValue&,
                                              DataModel::Objects::IConstCustomPropertyInfo,
                                              DataModel::Objects::CCustomPropertyInfo>
        InputPropertiesFactories;
    typedef TConstMTCaptureObjectFactories<const char*, DataModel::Objects::IConstStringInfo,
                                           DataModel::Objects::CStringInfo>
        OutputStringsFactories;
    typedef TConstMTCaptureObjectFactories<const Math::IFunction&, DataModel::Objects::IConstCurveInfo,
                                           DataModel::Objects::CCurveInfo>
        OutputCurvesFactories;
    typedef TConstMTCaptureObjectFactories<const Math::IBinaryFunction&, DataModel::Objects::IConstSurfaceInfo,
                                           DataModel::Objects::CSurfaceInfo>
        OutputSurfacesFactories;
    typedef TConstMTCaptureObjectFactories<const DataModel::Objects::IDynamicPropertyValue&,
                                           DataModel::Objects::IConstCustomPropertyInfo,
                                           DataModel::Objects::CCustomPropertyInfo>
        OutputPropertiesFactories;
    typedef CoreUtilities::TDynamicCollection<DataModel::Objects::CMTCaptureParam,
                                              DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>,
                                              CaptureParams, Core::TNCDynamicVector<DataModel::Objects::CMTCaptureParam>>
        PrivateOutputs;
    typedef CInstancePresets::PresetFiles PresetFiles;
    typedef CInstancePresets::PresetFolder PresetFolder;
    typedef Containers::IConstVector<DataModel::Objects::IConstParamInfo> ParamsInfoList;

    class CInputParamsSerializer;

    // Builds everything, starts the loop thread and its timers; see the class comment for ownership.
    CAudioPluginInternalsBase(const CAudioPluginInternalsInitParams& params, IStaticSettings* staticSettings);
    // Shutdown, then deletes the editor, the filter (if still there) and the rest.
    ~CAudioPluginInternalsBase() override;

    CAudioPluginInternalsBase(const CAudioPluginInternalsBase&) = delete;
    CAudioPluginInternalsBase& operator=(const CAudioPluginInternalsBase&) = delete;

    // The instance state (named keys, "version" 4): any thread; takes the state lock inside. DeSerialize refuses a
    // state whose input-parameter list does not match the instance's (IsStateForThisInstance): false, and nothing
    // changes; otherwise it reads the state and returns true.
    bool Serialize(Serialization::IWriteDataStream& stream) const override { return m_State.Write(stream); }
    bool DeSerialize(const Serialization::IReadDataStream& stream) override { return m_State.Read(stream); }
    // False, with a message, when a complete (not incremental) stream stores a number of input parameters ("count"
    // of "inputParams") other than the instance's, as a state of another edition does; a stream without that
    // number passes.
    bool IsStateForThisInstance(const Serialization::IReadDataStream& stream) const
    {
        return m_State.IsForThisInstance(stream);
    }

    // The presets manager; see IPresetsManager.
    Containers::IVector<IPreset>& GetLegacyPresets() override { return m_Presets.GetLegacyPresets(); }
    Containers::IFolder<int>& GetFactoryPresets() override { return m_Presets.GetFactoryPresets(); }
    Containers::IVector<IPreset>& GetPresetFiles() override { return m_Presets.GetPresetFiles(); }
    Containers::IFolder<int>& GetUserPresets() override { return m_Presets.GetUserPresets(); }
    void RescanPresets() override { m_Presets.RescanPresets(); }
    void SelectPreviousPreset() override { m_Presets.SelectPreviousPreset(); }
    char* GetCurrentPresetName() override { return m_Presets.GetCurrentPresetName(); }
    char* GetCurrentPresetFilePath() override { return m_Presets.GetCurrentPresetFilePath(); }
    void SelectNextPreset() override { m_Presets.SelectNextPreset(); }
    Core::IEventProvider& GetPresetChangedEvent() override { return m_Presets.GetPresetChangedEvent(); }
    bool SavePresetFile(const char* path) override { return m_Presets.SavePresetFile(path); }
    bool LoadPresetFile(const char* path) override { return m_Presets.LoadPresetFile(path); }
    bool SaveAsUserDefault() override { return m_Presets.SaveAsUserDefault(); }
    bool LoadDefault() override { return m_Presets.LoadDefault(); }
    void ClearUserDefault() override { m_Presets.ClearUserDefault(); }

    // Records a preset of the combined list (factory presets, then user preset files) as the current one without
    // loading it: its name, and the MIDI bank that holds it. Index >= 0.
    void SetCurrentPresetIndex(int index) { m_Presets.SetCurrentPresetIndex(index); }
    // Applies the preset at the current index (wrapped into the combined list). The caller holds the state lock.
    void ApplyPresetAtIndex() { m_Presets.ApplyPresetAtIndex(); }
    // Lists the ".preset" files below the folder (sub-folders first, depth first, then the folder's own files, in
    // the file system's order) into files and the folder tree; with bankStarts, appends the first combined index
    // of each top-level sub-folder and of the top-level files. Returns the number of files found.
    static int ScanPresetsFolder(const char* path, PresetFolder& folder, PresetFiles& files,
                                 CAudioPluginInternalsBase* manager, int base, std::vector<int>* bankStarts)
    {
        return CInstancePresets::ScanPresetsFolder(path, folder, files, manager, base, bankStarts);
    }

    // Host main thread, once, after construction: fills the connections record, connects the model and the
    // editor, adds the input-object listener to every input factory's value-changed event and keeps the host
    // notifier (run after each idle output update). Lists and commands are not owned and may be null.
    void AttachHost(CaptureParams* inputParams, CaptureParams* outputParams, Core::ICommand* inputObjectListener,
                    Core::ICommand* hostNotifier);
    // Removes the timers, stops and joins the loop thread, disconnects the capture objects and the editor, deletes
    // the filter and releases the values only the factories hold. Only the first call does anything.
    void Shutdown();

    // The block (see the class comment for threads).
    // Audio thread, before the block: one MIDI event the host received for it (program change, bank select,
    // mapped controllers; the block's last controller message goes to the MIDI controller in ProcessBlock).
    void ReceiveMIDIInputEvent(const MIDI::IConstMIDIEvent& event) { m_MIDI.ReceiveInputEvent(event); }
    // Audio thread: one host block, the whole path from the bypass to the output publication; see CBlockPipeline.
    void ProcessBlock(const CHostBlock& block) { m_Pipeline.ProcessBlock(block); }
    // The output publication (blocks run it when the output clock is ready; an adapter may run it after an
    // initialisation): output parameters to the host target and, as controller messages, to the MIDI target
    // (either may be null), then the other outputs to the capture objects.
    void PublishOutputs(IHostOutputTarget* host, MIDI::IMIDITarget* midi) { m_Pipeline.PublishOutputs(host, midi); }
    // Host adapter, outside blocks: (re)initialises for a sample rate and configuration (a maximum block size
    // above DSP::kLargestMaxBlockSize is held to it). Takes the processing lock. A sample rate outside
    // kLowestSampleRate ... kHighestSampleRate (or not a number) is refused: false, with a message, and nothing
    // changes (the instance keeps its previous rate).
    bool InitAudio(double sampleRate, const DSP::CFilterInitParams& config)
    {
        return m_Pipeline.InitAudio(sampleRate, config);
    }
    // Whether InitAudio accepts the rate.
    static bool IsSampleRateSupported(double sampleRate);
    static const double kLowestSampleRate;
    static const double kHighestSampleRate;
    // The longest block the filter and the bypass manager are prepared for since the last InitAudio: the
    // host's maximum block size (held as InitAudio holds it), or DSP::kDefaultMaxBlockSize when the host gives
    // none; 0 before the first InitAudio. ProcessBlock runs a longer block in pieces of this size (CBlockPiece),
    // so that no block allocates. Any thread.
    int GetBlockPieceSize() const { return m_Pipeline.GetBlockPieceSize(); }
    // Around a block of the generic plug-in: take and release the processing lock.
    void BeginProcessing() { m_Pipeline.BeginProcessing(); }
    void EndProcessing() { m_Pipeline.EndProcessing(); }
    // Around every call into the filter that can run beside the audio thread; nothing unless DSP lock needed.
    void LockDSP()
    {
        if (m_DSPLockNeeded)
            m_DSPLock.Lock();
    }
    void UnlockDSP()
    {
        if (m_DSPLockNeeded)
            m_DSPLock.Unlock();
    }
    // The steps of the block path and of the idle update, for hosts and tests that drive them one by one; see
    // CBlockPipeline.
    const DSP::IConstFilterPropertiesVariations* PrepareBlockVariations(int samplesCount)
    {
        return m_Pipeline.PrepareBlockVariations(samplesCount);
    }
    const DSP::IConstFilterProperties* CollectInputChanges() { return m_Pipeline.CollectInputChanges(); }
    void ApplyInputChanges() { m_Pipeline.ApplyInputChanges(); }
    void CommitBlockVariations() { m_Pipeline.CommitBlockVariations(); }
    void AdvanceOutputSync(int samplesCount) { m_Pipeline.AdvanceOutputSync(samplesCount); }
    DSP::IOutputDataSync& GetOutputDataSync() { return m_Pipeline.GetOutputDataSync(); }
    bool RefreshOutputs(bool blocking) { return m_Pipeline.RefreshOutputs(blocking); }
    void UpdateOutputsWhenIdle() { m_Pipeline.UpdateOutputsWhenIdle(); }
    void ResetToDefaults() { m_Pipeline.ResetToDefaults(); }
    void ResetInputObjectsToDefaults() { m_Pipeline.ResetInputObjectsToDefaults(); }
    void TerminateAudio() { m_Pipeline.TerminateAudio(); }
    void GetAudioInitConfig(DSP::AudioInitInfo& info) const { m_Pipeline.GetAudioInitConfig(info); }
    void GetDefaultIOChannels(int& inputs, int& outputs) const { m_Pipeline.GetDefaultIOChannels(inputs, outputs); }
    void LockOutputs() { m_OutputSyncLock.Lock(); }
    void UnlockOutputs() { m_OutputSyncLock.Unlock(); }
    // Whether an output copy waits for a retry because the output-sync lock was busy.
    bool IsOutputRefreshPending() const { return m_Pipeline.IsOutputRefreshPending(); }
    void SetOutputRefreshPending(bool pending) { m_Pipeline.SetOutputRefreshPending(pending); }

    // MIDI (audio thread, no lock, no allocation); see CMIDIDispatch.
    bool HandleMIDIInputEvent(const MIDI::IConstMIDIEvent& event, IMIDICCMessage& message)
    {
        return m_MIDI.HandleInputEvent(event, message);
    }
    bool HandleMIDIOutput(int index, MIDI::CMIDIEvent& event) { return m_MIDI.HandleOutput(index, event); }
    // The program-change timer (loop thread): applies a pending program change.
    void OnProgramChangeTimer();
    // Selects the preset of the bank and program; nothing for negative numbers or a program past its bank.
    void SelectPresetByBankAndProgram(int bank, int program) { m_Presets.SelectPresetByBankAndProgram(bank, program); }

    // Timers and services.
    void ReleaseUnusedInputObjects();
    void OnIdleTimer() { m_Pipeline.OnIdleTimer(); }
    void OnProcessingThreadIdle();

    const DSP::IConstFilterProductInfo& GetProductInfo() const;
    // The state, when state saving is on; true otherwise, without writing.
    bool SerializeIfEnabled(Serialization::IWriteDataStream& stream) const;
    // Reads the state (the host chunk reader's entry).
    bool DeSerializeState(const Serialization::IReadDataStream& stream) { return DeSerialize(stream); }
    System::CMessageLoop& GetMessageLoop() { return m_MessageLoop; }
    System::ITimerProvider& GetTimerProvider() { return m_MessageLoop; }
    const CAudioPluginInternalsSettings& GetSettings() const { return m_Settings; }
    bool HasInputObjects() const;

    // Members the host adapters and the generic plug-in use.
    DSP::IFilter* GetFilter() const { return m_pFilter; }
    IPluginGUI* GetEditor() const { return m_pEditor; }
    DSP::CFilterBypassManager& GetBypassManager() { return m_BypassManager; }
    const ParamsInfoList& GetInputParamsInfo() const { return m_InputParamsList; }
    const ParamsInfoList& GetOutputParamsInfo() const { return *m_pOutputParamsList; }
    IMIDIController& GetMIDIController() { return m_MIDIController; }
    const IPluginGUIConnections& GetConnections() const { return m_Connections; }
    Serialization::CIncrementalHistoryManager& GetHistoryManager() { return m_UndoHistory; }
    CaptureParams* GetHostInputParams() const { return m_pHostInputParams; }
    CaptureParams* GetHostOutputParams() const { return m_pHostOutputParams; }
    // The notifier AttachHost gave (null before, and after Shutdown). Any thread.
    Core::ICommand* GetHostNotifier() const { return m_pHostNotifier.load(); }
    CAudioPluginModel* GetPluginModel() const { return m_pPluginModel; }
    PrivateOutputs& GetPrivateOutputs() { return m_PrivateOutputs; }
    InputStringsFactories& GetInputStrings() { return m_InputStrings; }
    InputCurvesFactories& GetInputCurves() { return m_InputCurves; }
    InputSurfacesFactories& GetInputSurfaces() { return m_InputSurfaces; }
    InputPropertiesFactories& GetInputProperties() { return m_InputProperties; }
    OutputStringsFactories& GetOutputStrings() { return m_OutputStrings; }
    OutputCurvesFactories& GetOutputCurves() { return m_OutputCurves; }
    OutputSurfacesFactories& GetOutputSurfaces() { return m_OutputSurfaces; }
    OutputPropertiesFactories& GetOutputProperties() { return m_OutputProperties; }
    Core::TIValue<bool>& GetMIDIInputUsesDefaults() { return m_MIDIInputUsesDefaults; }
    Core::TIValue<bool>& GetMIDIOutputUsesDefaults() { return m_MIDIOutputUsesDefaults; }
    // The audio set-up, owned by the block pipeline.
    Core::TIConstValue<double>& GetSampleRate() { return m_Pipeline.GetSampleRate(); }
    Core::TIConstValue<double>& GetMaxBlockSize() { return m_Pipeline.GetMaxBlockSize(); }
    Core::TIConstValue<int>& GetConnectedInputsCount() { return m_Pipeline.GetConnectedInputsCount(); }
    Core::TIConstValue<int>& GetConnectedOutputsCount() { return m_Pipeline.GetConnectedOutputsCount(); }
    Core::TIConstValue<int>& GetInputBussesCount() { return m_Pipeline.GetInputBussesCount(); }
    Core::TIConstValue<int>& GetOutputBussesCount() { return m_Pipeline.GetOutputBussesCount(); }
    IStaticSettings* GetStaticSettings() const { return m_pStaticSettings; }
    bool IsInitialised() const { return m_Pipeline.IsInitialised(); }
    bool IsShutDown() const { return m_ShutDown; }
    bool IsDSPLockNeeded() const { return m_DSPLockNeeded; }
    int GetCurrentPresetIndex() const { return m_Presets.GetCurrentPresetIndex(); }
    int GetMIDIBank() const { return m_MIDI.GetProgramState().GetBank(); }
    // The first combined index of each MIDI bank from bank 1 on (read under the state lock).
    const std::vector<int>& GetBankStarts() const { return m_Presets.GetBankStarts(); }
    System::CCriticalSection& GetStateLock() const { return m_StateLock; }
    // Guards the input objects' values (taken by their factories) and the output objects' copy.
    System::CCriticalSection& GetInputValuesLock() const { return m_InputValuesLock; }
    System::CCriticalSection& GetOutputSyncLock() const { return m_OutputSyncLock; }
    // The default preset of the last rescan, or null.
    IPreset* GetDefaultPreset() const { return m_Presets.GetDefaultPreset(); }
    // The idle timer's state, for the host adapters and diagnostics.
    bool IsRunning() const { return m_Pipeline.IsRunning(); }
    int GetIdleTicks() const { return m_Pipeline.GetIdleTicks(); }
    // Whether the loop has the release timer / the program-change timer.
    bool HasReleaseTimer() const { return m_ReleaseTimerAdded; }
    bool HasProgramChangeTimer() const { return m_ProgramChangeTimerAdded; }

    // The parts.
    CBlockPipeline& GetBlockPipeline() { return m_Pipeline; }
    CMIDIDispatch& GetMIDIDispatch() { return m_MIDI; }
    CInstancePresets& GetPresets() { return m_Presets; }
    CInstanceState& GetState() { return m_State; }

private:
    void OnInputCCSettingsChanged();
    void OnOutputCCSettingsChanged();
    void OnOutputRefreshRateChanged();

    DSP::IFilter* m_pFilter;
    IPluginGUI* m_pEditor;
    DSP::CFilterBypassManager m_BypassManager;
    // The "Bypass" descriptor, the input parameter list ("Bypass", then the filter's) and the output list.
    CoreUtilities::TCollection<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo, ParamsInfoList>
        m_OwnInputParams;
    Containers::TConstVectorMux<DataModel::Objects::IConstParamInfo> m_InputParamsList;
    const ParamsInfoList* m_pOutputParamsList;
    CGUIConnections m_Connections;
    // Owned; made at construction, connected at AttachHost, disconnected at Shutdown.
    CAudioPluginModel* m_pPluginModel;
    DSP::CFilterProductInfo* m_pProductInfo;
    CMIDIController m_MIDIController;
    Core::TValue<bool, System::CMTEventProvider> m_MIDIInputUsesDefaults;
    Core::TValue<bool, System::CMTEventProvider> m_MIDIOutputUsesDefaults;
    mutable Serialization::CIncrementalHistoryManager m_UndoHistory;
    IStaticSettings* m_pStaticSettings;
    CPackageInfo m_PackageInfo;
    mutable System::CCriticalSection m_InputValuesLock;
    mutable System::CCriticalSection m_DSPLock;
    bool m_DSPLockNeeded;
    mutable System::CCriticalSection m_OutputSyncLock;
    mutable System::CCriticalSection m_StateLock;
    InputCurvesFactories m_InputCurves;
    InputStringsFactories m_InputStrings;
    InputSurfacesFactories m_InputSurfaces;
    InputPropertiesFactories m_InputProperties;
    PrivateOutputs m_PrivateOutputs;
    OutputCurvesFactories m_OutputCurves;
    OutputStringsFactories m_OutputStrings;
    OutputSurfacesFactories m_OutputSurfaces;
    OutputPropertiesFactories m_OutputProperties;
    Core::TCommand<CAudioPluginInternalsBase> m_InputCCSettingsListener;
    Core::TCommand<CAudioPluginInternalsBase> m_OutputCCSettingsListener;
    Core::TCommand<CAudioPluginInternalsBase> m_OutputRefreshRateListener;
    bool m_ListenersRegistered;
    CAudioPluginInternalsSettings m_Settings;
    // What AttachHost gave.
    CaptureParams* m_pHostInputParams;
    CaptureParams* m_pHostOutputParams;
    Core::ICommand* m_pInputObjectListener;
    std::atomic<Core::ICommand*> m_pHostNotifier;
    // The parts (after everything they reach at construction).
    CBlockPipeline m_Pipeline;
    CMIDIDispatch m_MIDI;
    CInstancePresets m_Presets;
    CInstanceState m_State;
    // The loop and its timers.
    System::CMessageLoop m_MessageLoop;
    Core::TCommand<CAudioPluginInternalsBase> m_ReleaseTimerCommand;
    Core::TCommand<CAudioPluginInternalsBase> m_ProgramChangeTimerCommand;
    Core::TCommand<CAudioPluginInternalsBase> m_ProcessingThreadService;
    Core::TCommand<CAudioPluginInternalsBase> m_IdleTimerCommand;
    bool m_ReleaseTimerAdded;
    bool m_ProgramChangeTimerAdded;
    bool m_IdleTimerAdded;
    bool m_ShutDown;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
