/*
 * Stores the addresses through which a user of IPluginGUIConnections reaches the parts of a
 * plug-in instance: parameters, model, presets, MIDI and host data. The owner fills a record with
 * the setters, another record can take the entries over with Assign, and readers use the accessors
 * of the interface. Later setter calls on one record do not show in the other, yet both still
 * point at the same live objects. Null is a regular value for each pointer entry, so readers have
 * to test before use.
 */
#pragma once

#include "Zolva/Audio/Plugin/IPluginGUIConnections.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// The connections record by value: one non-owning pointer per object and the host adapter settings. Built empty
// (every pointer null, the settings at their empty values). Assign takes a snapshot of another record; the owner
// of the objects fills its own record with the setters. Owns nothing, counts no references, notifies nothing; no
// lock of its own (its owner's thread reads and writes it).
class CGUIConnections : public IPluginGUIConnections
{
public:
    // Leaves a complete, empty record, so that accessors may be called before the owner has set
    // anything.
    CGUIConnections();
    ~CGUIConnections() override;

    // Every entry from the source's accessors; with null, every pointer null and the settings at their empty values.
    void Assign(const IPluginGUIConnections* source);

    // This and the next two entries point to const objects, so readers can query the information
    // but not change it through the record.
    const DSP::IConstFilterProductInfo* GetProductInfo() const override { return m_ProductInfo; }
    const IPackageInfo* GetPackageInfo() const override { return m_PackageInfo; }
    const DSP::IProcessInfo* GetProcessInfo() const override { return m_ProcessInfo; }
    // The counts are handed out as value objects, not as numbers. A reader that keeps the pointer
    // sees the current count at each query, and null means that no count is provided, which is
    // different from a count of zero.
    Core::TIConstValue<int>* GetConnectedInputsCount() const override { return m_ConnectedInputsCount; }
    Core::TIConstValue<int>* GetConnectedOutputsCount() const override { return m_ConnectedOutputsCount; }
    Core::TIConstValue<int>* GetInputBussesCount() const override { return m_InputBussesCount; }
    Core::TIConstValue<int>* GetOutputBussesCount() const override { return m_OutputBussesCount; }
    // The accessor is const but returns a pointer to a non-const object: a const record protects
    // only its own entries, not the parameters they lead to.
    CaptureParams* GetInputParams() const override { return m_InputParams; }
    InputStrings* GetInputStrings() const override { return m_InputStrings; }
    InputCurves* GetInputCurves() const override { return m_InputCurves; }
    InputSurfaces* GetInputSurfaces() const override { return m_InputSurfaces; }
    InputProperties* GetInputProperties() const override { return m_InputProperties; }
    CaptureParams* GetOutputParams() const override { return m_OutputParams; }
    // Shares its type with the input and output parameters, so the compiler will not notice if two
    // of the three are exchanged.
    CaptureParams* GetPrivateOutputs() const override { return m_PrivateOutputs; }
    OutputStrings* GetOutputStrings() const override { return m_OutputStrings; }
    OutputCurves* GetOutputCurves() const override { return m_OutputCurves; }
    OutputSurfaces* GetOutputSurfaces() const override { return m_OutputSurfaces; }
    OutputProperties* GetOutputProperties() const override { return m_OutputProperties; }
    IAudioPluginModel* GetPluginModel() const override { return m_PluginModel; }
    // An ISerializable, which lets the holder of the record handle the plug-in state without
    // knowing the class behind it.
    Serialization::ISerializable* GetPluginState() const override { return m_PluginState; }
    Serialization::IHistoryManager* GetHistoryManager() const override { return m_HistoryManager; }
    IMIDIController* GetMIDIController() const override { return m_MIDIController; }
    IAudioPluginDefaultSettings* GetDefaultSettings() const override { return m_DefaultSettings; }
    // Null means that there is no such flag, which a reader must tell apart from a flag whose
    // value is false.
    Core::TIValue<bool>* GetUseGlobalInputCCSettings() const override { return m_UseGlobalInputCCSettings; }
    Core::TIValue<bool>* GetUseGlobalOutputCCSettings() const override { return m_UseGlobalOutputCCSettings; }
    IPresetsManager* GetPresetsManager() const override { return m_PresetsManager; }
    const IAudioPluginDataPath* GetDataPath() const override { return m_DataPath; }
    // Like the counts, the sample rate and the block size are live value objects, so they are read
    // through the pointer when needed.
    Core::TIConstValue<double>* GetSampleRate() const override { return m_SampleRate; }
    Core::TIConstValue<double>* GetMaxBlockSize() const override { return m_MaxBlockSize; }
    // The one entry returned by value. Changing the returned copy has no effect on the record;
    // SetHostAdapterSettings is the way to alter it.
    CHostAdapterSettings GetHostAdapterSettings() const override { return m_HostAdapterSettings; }
    Core::ICommand* GetIdleCommand() const override { return m_IdleCommand; }

    // The setters replace a single pointer: the former object is neither released nor informed,
    // and null withdraws the entry. Records that were assigned from this one earlier keep the old
    // pointer, so an owner that destroys an object has to see to those copies as well.
    void SetProductInfo(const DSP::IConstFilterProductInfo* value) { m_ProductInfo = value; }
    void SetPackageInfo(const IPackageInfo* value) { m_PackageInfo = value; }
    void SetProcessInfo(const DSP::IProcessInfo* value) { m_ProcessInfo = value; }
    // The four count setters take the same type, so a call with inputs and outputs exchanged
    // compiles without complaint.
    void SetConnectedInputsCount(Core::TIConstValue<int>* value) { m_ConnectedInputsCount = value; }
    void SetConnectedOutputsCount(Core::TIConstValue<int>* value) { m_ConnectedOutputsCount = value; }
    void SetInputBussesCount(Core::TIConstValue<int>* value) { m_InputBussesCount = value; }
    void SetOutputBussesCount(Core::TIConstValue<int>* value) { m_OutputBussesCount = value; }
    void SetInputParams(CaptureParams* value) { m_InputParams = value; }
    void SetInputStrings(InputStrings* value) { m_InputStrings = value; }
    void SetInputCurves(InputCurves* value) { m_InputCurves = value; }
    void SetInputSurfaces(InputSurfaces* value) { m_InputSurfaces = value; }
    void SetInputProperties(InputProperties* value) { m_InputProperties = value; }
    void SetOutputParams(CaptureParams* value) { m_OutputParams = value; }
    void SetPrivateOutputs(CaptureParams* value) { m_PrivateOutputs = value; }
    void SetOutputStrings(OutputStrings* value) { m_OutputStrings = value; }
    void SetOutputCurves(OutputCurves* value) { m_OutputCurves = value; }
    void SetOutputSurfaces(OutputSurfaces* value) { m_OutputSurfaces = value; }
    void SetOutputProperties(OutputProperties* value) { m_OutputProperties = value; }
    void SetPluginModel(IAudioPluginModel* value) { m_PluginModel = value; }
    // Only the address is stored, so the state object has to stay alive for as long as a record
    // can hand it out.
    void SetPluginState(Serialization::ISerializable* value) { m_PluginState = value; }
    void SetHistoryManager(Serialization::IHistoryManager* value) { m_HistoryManager = value; }
    void SetMIDIController(IMIDIController* value) { m_MIDIController = value; }
    void SetDefaultSettings(IAudioPluginDefaultSettings* value) { m_DefaultSettings = value; }
    // Takes the value object and not a bool, so a later change of the flag is seen by holders
    // without another call.
    void SetUseGlobalInputCCSettings(Core::TIValue<bool>* value) { m_UseGlobalInputCCSettings = value; }
    void SetUseGlobalOutputCCSettings(Core::TIValue<bool>* value) { m_UseGlobalOutputCCSettings = value; }
    void SetPresetsManager(IPresetsManager* value) { m_PresetsManager = value; }
    void SetDataPath(const IAudioPluginDataPath* value) { m_DataPath = value; }
    void SetSampleRate(Core::TIConstValue<double>* value) { m_SampleRate = value; }
    void SetMaxBlockSize(Core::TIConstValue<double>* value) { m_MaxBlockSize = value; }
    // Copies the settings, so unlike the objects given to the other setters the argument may be a
    // temporary.
    void SetHostAdapterSettings(const CHostAdapterSettings& value) { m_HostAdapterSettings = value; }
    void SetIdleCommand(Core::ICommand* value) { m_IdleCommand = value; }

private:
    // None of the pointers has an initializer here; the constructor relies on Assign to set each
    // one. A member added to this list also needs its accessor, its setter and a line in both
    // branches of Assign.
    const DSP::IConstFilterProductInfo* m_ProductInfo;
    const IPackageInfo* m_PackageInfo;
    const DSP::IProcessInfo* m_ProcessInfo;
    Core::TIConstValue<int>* m_ConnectedInputsCount;
    Core::TIConstValue<int>* m_ConnectedOutputsCount;
    Core::TIConstValue<int>* m_InputBussesCount;
    Core::TIConstValue<int>* m_OutputBussesCount;
    CaptureParams* m_InputParams;
    InputStrings* m_InputStrings;
    InputCurves* m_InputCurves;
    InputSurfaces* m_InputSurfaces;
    InputProperties* m_InputProperties;
    CaptureParams* m_OutputParams;
    CaptureParams* m_PrivateOutputs;
    OutputStrings* m_OutputStrings;
    OutputCurves* m_OutputCurves;
    OutputSurfaces* m_OutputSurfaces;
    OutputProperties* m_OutputProperties;
    IAudioPluginModel* m_PluginModel;
    Serialization::ISerializable* m_PluginState;
    Serialization::IHistoryManager* m_HistoryManager;
    IMIDIController* m_MIDIController;
    IAudioPluginDefaultSettings* m_DefaultSettings;
    Core::TIValue<bool>* m_UseGlobalInputCCSettings;
    Core::TIValue<bool>* m_UseGlobalOutputCCSettings;
    const IAudioPluginDataPath* m_DataPath;
    IPresetsManager* m_PresetsManager;
    Core::TIConstValue<double>* m_SampleRate;
    Core::TIConstValue<double>* m_MaxBlockSize;
    // The only member that holds its data itself, so it stays valid even when the source of the
    // snapshot is gone.
    CHostAdapterSettings m_HostAdapterSettings;
    Core::ICommand* m_IdleCommand;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
