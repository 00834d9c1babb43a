#pragma once

#include "Zolva/Core/Core/Commands/TArgCommand.h"
#include "Zolva/Core/Core/Commands/TArgCommandWrapper.h"
#include "Zolva/Core/Core/Events/TIConnect.h"
#include "Zolva/DataModel/Controls/CParamViewerConfig.h"
#include "Zolva/SkinEngine/Factory/TConnectByRefCommand.h"
#include "Zolva/SkinEngine/Factory/TConnectCommand.h"
#include "Zolva/SkinEngine/Factory/TModelPlaceholder.h"

// The commands that bind the elements of a skin to the model objects they name. The skin builder never binds an
// element while the document is read: for every binding it queues a connection command on the model factory's
// pending-connection list, which runs once the model is finished (the object is looked up by id, reported when
// missing or of another kind, and handed to the element's connect member), and registers a disconnect command with
// the skin data, which runs once when the skin is unloaded and hands the same member the skin model's placeholder
// of that kind. A connection that fails leaves the element on the placeholder it was built on.
//
// Neither command owns its target; a disconnect command does not own its placeholder (ownership flag clear).

namespace Zolva {
namespace AppEngine {

// Runs the target's member with the stored argument.
template <class T, class A>
using TDisconnectCommand = Core::TArgCommandWrapper<Core::TArgCommand<T, A>>;

// Widgets, controls and viewers bound through their TIConnect face to a model object of kind I.
template <class I>
using TConnectObjectCommand = TConnectByRefCommand<Core::TIConnect<I>, I>;
template <class I>
using TDisconnectObjectCommand = TDisconnectCommand<Core::TIConnect<I>, I&>;

typedef TConnectObjectCommand<DataModel::Objects::IConstAction> CConnectActionCommand;
typedef TConnectObjectCommand<DataModel::Objects::IConstCaptureParam> CConnectConstParamCommand;
typedef TConnectObjectCommand<DataModel::Objects::ICaptureParam> CConnectParamCommand;
typedef TConnectObjectCommand<DataModel::Objects::IConstCaptureString> CConnectConstStringCommand;
typedef TConnectObjectCommand<DataModel::Objects::ICaptureString> CConnectStringCommand;
typedef TConnectObjectCommand<DataModel::Objects::IConstCaptureCurve> CConnectConstCurveCommand;
typedef TConnectObjectCommand<DataModel::Objects::IConstCaptureSurface> CConnectConstSurfaceCommand;

typedef TDisconnectObjectCommand<DataModel::Objects::IConstAction> CDisconnectActionCommand;
typedef TDisconnectObjectCommand<DataModel::Objects::IConstCaptureParam> CDisconnectConstParamCommand;
typedef TDisconnectObjectCommand<DataModel::Objects::ICaptureParam> CDisconnectParamCommand;
typedef TDisconnectObjectCommand<DataModel::Objects::IConstCaptureString> CDisconnectConstStringCommand;
typedef TDisconnectObjectCommand<DataModel::Objects::ICaptureString> CDisconnectStringCommand;
typedef TDisconnectObjectCommand<DataModel::Objects::IConstCaptureCurve> CDisconnectConstCurveCommand;
typedef TDisconnectObjectCommand<DataModel::Objects::IConstCaptureSurface> CDisconnectConstSurfaceCommand;

// A viewer configuration given the descriptor of a parameter (SetParamInfo); back to the "not found" parameter's
// descriptor at unload.
typedef TConnectByRefCommand<DataModel::Controls::CParamViewerConfig, DataModel::Objects::IConstParamInfo>
    CConnectParamInfoCommand;
typedef TDisconnectCommand<DataModel::Controls::CParamViewerConfig, const DataModel::Objects::IConstParamInfo&>
    CDisconnectParamInfoCommand;

// A skin window W given its right-click action through a setter taking a pointer; no action at unload.
template <class W>
using TConnectRightClickActionCommand = TConnectCommand<W, DataModel::Objects::IConstAction>;
template <class W>
using TDisconnectRightClickActionCommand = TDisconnectCommand<W, DataModel::Objects::IConstAction*>;

// The connection of `target` to the object `id` of kind I in the dictionary (the id is copied).
template <class I>
TConnectObjectCommand<I>* NewConnectObjectCommand(ISkinDynamicObjectsDictionary& dictionary,
                                                  Core::TIConnect<I>& target, const char* id)
{
    return new TConnectObjectCommand<I>(dictionary, &target, &Core::TIConnect<I>::Connect, id);
}

// The disconnection of `target`: Connect with the model's placeholder of kind I.
template <class I>
TDisconnectObjectCommand<I>* NewDisconnectObjectCommand(ISkinModel& model, Core::TIConnect<I>& target)
{
    return new TDisconnectObjectCommand<I>(&target, &Core::TIConnect<I>::Connect, TModelPlaceholder<I>::Get(model),
                                           0);
}

inline CConnectParamInfoCommand* NewConnectParamInfoCommand(ISkinDynamicObjectsDictionary& dictionary,
                                                            DataModel::Controls::CParamViewerConfig& config,
                                                            const char* id)
{
    return new CConnectParamInfoCommand(dictionary, &config, &DataModel::Controls::CParamViewerConfig::SetParamInfo,
                                        id);
}

inline CDisconnectParamInfoCommand* NewDisconnectParamInfoCommand(ISkinModel& model,
                                                                  DataModel::Controls::CParamViewerConfig& config)
{
    return new CDisconnectParamInfoCommand(&config, &DataModel::Controls::CParamViewerConfig::SetParamInfo,
                                           TModelPlaceholder<DataModel::Objects::IConstParamInfo>::Get(model), 0);
}

} // namespace AppEngine
} // namespace Zolva
