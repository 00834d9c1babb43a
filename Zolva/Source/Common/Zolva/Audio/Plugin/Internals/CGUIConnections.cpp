/*
 * Fills or empties the whole record in one call. Construction and clearing share the null branch
 * of Assign, while the other branch copies entry by entry through the source's accessors, so any
 * implementation of the interface can be the source. The pointers are copied but not the objects
 * behind them, so these must outlive each record that refers to them.
 */
#include "Zolva/Audio/Plugin/Internals/CGUIConnections.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

CGUIConnections::CGUIConnections()
{
    // The pointer members have no initializers of their own and would hold indeterminate values
    // without this call.
    Assign(nullptr);
}

CGUIConnections::~CGUIConnections() {}

// Both branches list every member. A new entry has to be added to both, or it would be left
// uninitialized after construction or missing from snapshots.
void CGUIConnections::Assign(const IPluginGUIConnections* source)
{
    if (!source)
    {
        m_ProductInfo = nullptr;
        m_PackageInfo = nullptr;
        m_ProcessInfo = nullptr;
        m_ConnectedInputsCount = nullptr;
        m_ConnectedOutputsCount = nullptr;
        m_InputBussesCount = nullptr;
        m_OutputBussesCount = nullptr;
        m_InputParams = nullptr;
        m_InputStrings = nullptr;
        m_InputCurves = nullptr;
        m_InputSurfaces = nullptr;
        m_InputProperties = nullptr;
        m_OutputParams = nullptr;
        m_PrivateOutputs = nullptr;
        m_OutputStrings = nullptr;
        m_OutputCurves = nullptr;
        m_OutputSurfaces = nullptr;
        m_OutputProperties = nullptr;
        m_PluginModel = nullptr;
        m_PluginState = nullptr;
        m_HistoryManager = nullptr;
        m_MIDIController = nullptr;
        m_DefaultSettings = nullptr;
        m_UseGlobalInputCCSettings = nullptr;
        m_UseGlobalOutputCCSettings = nullptr;
        m_PresetsManager = nullptr;
        m_DataPath = nullptr;
        m_SampleRate = nullptr;
        m_MaxBlockSize = nullptr;
        // The settings are held by value, so they are emptied by assigning a freshly built object
        // rather than null.
        m_HostAdapterSettings = CHostAdapterSettings();
        m_IdleCommand = nullptr;
        // Ends the null case here, because the calls below dereference the source.
        return;
    }
    m_ProductInfo = source->GetProductInfo();
    m_PackageInfo = source->GetPackageInfo();
    m_ProcessInfo = source->GetProcessInfo();
    m_ConnectedInputsCount = source->GetConnectedInputsCount();
    m_ConnectedOutputsCount = source->GetConnectedOutputsCount();
    m_InputBussesCount = source->GetInputBussesCount();
    m_OutputBussesCount = source->GetOutputBussesCount();
    m_InputParams = source->GetInputParams();
    m_InputStrings = source->GetInputStrings();
    m_InputCurves = source->GetInputCurves();
    m_InputSurfaces = source->GetInputSurfaces();
    m_InputProperties = source->GetInputProperties();
    m_OutputParams = source->GetOutputParams();
    m_PrivateOutputs = source->GetPrivateOutputs();
    m_OutputStrings = source->GetOutputStrings();
    m_OutputCurves = source->GetOutputCurves();
    m_OutputSurfaces = source->GetOutputSurfaces();
    m_OutputProperties = source->GetOutputProperties();
    m_PluginModel = source->GetPluginModel();
    m_PluginState = source->GetPluginState();
    m_HistoryManager = source->GetHistoryManager();
    m_MIDIController = source->GetMIDIController();
    m_DefaultSettings = source->GetDefaultSettings();
    m_UseGlobalInputCCSettings = source->GetUseGlobalInputCCSettings();
    m_UseGlobalOutputCCSettings = source->GetUseGlobalOutputCCSettings();
    m_PresetsManager = source->GetPresetsManager();
    m_DataPath = source->GetDataPath();
    m_SampleRate = source->GetSampleRate();
    m_MaxBlockSize = source->GetMaxBlockSize();
    // Copied by value: a later change to the source's settings reaches this record only through
    // another Assign or the setter.
    m_HostAdapterSettings = source->GetHostAdapterSettings();
    m_IdleCommand = source->GetIdleCommand();
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
