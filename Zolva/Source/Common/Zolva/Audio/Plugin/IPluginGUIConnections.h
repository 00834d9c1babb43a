#pragma once

#include "Zolva/Audio/Plugin/Internals/CHostAdapterSettings.h"
#include "Zolva/Core/Containers/IConstVector.h"
#include "Zolva/Core/Containers/IVector.h"
#include "Zolva/Core/Core/ICommand.h"
#include "Zolva/Core/Core/TIConstValue.h"
#include "Zolva/Core/Core/TIValue.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstCurveInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstCustomPropertyInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstParamInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstStringInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstSurfaceInfo.h"
#include "Zolva/DataModel/TICaptureObject.h"
#include "Zolva/DataModel/TICaptureObjectFactory.h"
#include "Zolva/DataModel/TIConstCaptureObjectFactory.h"

namespace Zolva {
namespace Serialization {
class ISerializable;
class IHistoryManager;
} // namespace Serialization
namespace Audio {
namespace DSP {
class IConstFilterProductInfo;
class IProcessInfo;
} // namespace DSP
namespace Plugin {

class IAudioPluginDataPath;
class IAudioPluginDefaultSettings;
class IAudioPluginModel;
class IMIDIController;
class IPackageInfo;
class IPresetsManager;

// Everything of a plug-in instance that an editor, the plug-in model and the skin objects may show or change, one
// accessor per object: non-owning pointers (null where the instance has none) and the host adapter settings by
// value. The objects belong to the instance and handle their own threading.
class IPluginGUIConnections
{
public:
    typedef Containers::IVector<DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>> CaptureParams;
    typedef Containers::IVector<DataModel::TICaptureObjectFactory<const char*, DataModel::Objects::IConstStringInfo>>
        InputStrings;
    typedef Containers::IVector<
        DataModel::TICaptureObjectFactory<const Math::IFunction&, DataModel::Objects::IConstCurveInfo>>
        InputCurves;
    typedef Containers::IVector<
        DataModel::TICaptureObjectFactory<const Math::IBinaryFunction&, DataModel::Objects::IConstSurfaceInfo>>
        InputSurfaces;
    typedef Containers::IVector<DataModel::TICaptureObjectFactory<const DataModel::Objects::IDynamicPropertyValue&,
                                                                  DataModel::Objects::IConstCustomPropertyInfo>>
        InputProperties;
    typedef Containers::IConstVector<
        DataModel::TIConstCaptureObjectFactory<const char*, DataModel::Objects::IConstStringInfo>>
        OutputStrings;
    typedef Containers::IConstVector<
        DataModel::TIConstCaptureObjectFactory<const Math::IFunction&, DataModel::Objects::IConstCurveInfo>>
        OutputCurves;
    typedef Containers::IConstVector<
        DataModel::TIConstCaptureObjectFactory<const Math::IBinaryFunction&, DataModel::Objects::IConstSurfaceInfo>>
        OutputSurfaces;
    typedef Containers::IConstVector<DataModel::TIConstCaptureObjectFactory<
        const DataModel::Objects::IDynamicPropertyValue&, DataModel::Objects::IConstCustomPropertyInfo>>
        OutputProperties;

    // The product information of the DSP core.
    virtual const DSP::IConstFilterProductInfo* GetProductInfo() const = 0;
    // Maker, package and edition names.
    virtual const IPackageInfo* GetPackageInfo() const = 0;
    // The DSP core's supported input/output configurations.
    virtual const DSP::IProcessInfo* GetProcessInfo() const = 0;
    // Connected audio input channels.
    virtual Core::TIConstValue<int>* GetConnectedInputsCount() const = 0;
    // Connected audio output channels.
    virtual Core::TIConstValue<int>* GetConnectedOutputsCount() const = 0;
    // Audio input busses.
    virtual Core::TIConstValue<int>* GetInputBussesCount() const = 0;
    // Audio output busses.
    virtual Core::TIConstValue<int>* GetOutputBussesCount() const = 0;
    // The input parameters.
    virtual CaptureParams* GetInputParams() const = 0;
    // The input strings' factories.
    virtual InputStrings* GetInputStrings() const = 0;
    // The input curves' factories.
    virtual InputCurves* GetInputCurves() const = 0;
    // The input surfaces' factories.
    virtual InputSurfaces* GetInputSurfaces() const = 0;
    // The input custom properties' factories.
    virtual InputProperties* GetInputProperties() const = 0;
    // The output parameters.
    virtual CaptureParams* GetOutputParams() const = 0;
    // Output parameters the skin sees but the host does not.
    virtual CaptureParams* GetPrivateOutputs() const = 0;
    // The output strings' factories.
    virtual OutputStrings* GetOutputStrings() const = 0;
    // The output curves' factories.
    virtual OutputCurves* GetOutputCurves() const = 0;
    // The output surfaces' factories.
    virtual OutputSurfaces* GetOutputSurfaces() const = 0;
    // The output custom properties' factories.
    virtual OutputProperties* GetOutputProperties() const = 0;
    // The plug-in model.
    virtual IAudioPluginModel* GetPluginModel() const = 0;
    // The whole plug-in state.
    virtual Serialization::ISerializable* GetPluginState() const = 0;
    // The undo history.
    virtual Serialization::IHistoryManager* GetHistoryManager() const = 0;
    // The live MIDI CC settings and the last CC message.
    virtual IMIDIController* GetMIDIController() const = 0;
    // The global defaults.
    virtual IAudioPluginDefaultSettings* GetDefaultSettings() const = 0;
    // Whether the current preset uses the global input CC settings.
    virtual Core::TIValue<bool>* GetUseGlobalInputCCSettings() const = 0;
    // The same for the output CC settings.
    virtual Core::TIValue<bool>* GetUseGlobalOutputCCSettings() const = 0;
    // Preset lists, current preset, loading and saving.
    virtual IPresetsManager* GetPresetsManager() const = 0;
    // The plug-in's files and folders.
    virtual const IAudioPluginDataPath* GetDataPath() const = 0;
    // The current sample rate.
    virtual Core::TIConstValue<double>* GetSampleRate() const = 0;
    // The maximum block size in samples.
    virtual Core::TIConstValue<double>* GetMaxBlockSize() const = 0;
    // The host adapter settings record (by value).
    virtual CHostAdapterSettings GetHostAdapterSettings() const = 0;
    // A command the editor runs from a 100 ms timer, or null.
    virtual Core::ICommand* GetIdleCommand() const = 0;
    virtual ~IPluginGUIConnections() {}
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
