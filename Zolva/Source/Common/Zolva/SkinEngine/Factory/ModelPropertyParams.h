#pragma once

#include "Zolva/Core/Containers/ICount.h"
#include "Zolva/Core/Core/Events/IEventProvider.h"
#include "Zolva/Core/Core/Flags/IEnable.h"
#include "Zolva/Core/Core/IRefreshTime.h"
#include "Zolva/DataModel/IReverse.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureSurfaceFromCurveOverTime.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCurveFromParamOverTime.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"
#include "Zolva/DataModel/Objects/Links/CCaptureParamConnection.h"
#include "Zolva/DataModel/Objects/Links/CCaptureParamLink.h"
#include "Zolva/DataModel/TCaptureValueWrapper.h"
#include "Zolva/DataModel/TConstCaptureValueWrapper.h"

namespace Zolva {
namespace AppEngine {

// The parameters by which a model publishes a property of one of its objects (a link's enabled or reverse flag, a
// timer's refresh time, a collection's count, the model's own enabled state as "alive"). Each reads the property
// through its getter and writes it through its setter; those with a change event pass it on, the others notify
// their own event on every write. The wrapped object must outlive the parameter or disconnect it first.

// Enabled state (0 or 1) of anything that can be switched on and off; the object's enabled-changed event.
typedef DataModel::TCaptureValueWrapper<Core::IEnable, DataModel::Objects::IConstParamInfo,
                                        DataModel::Objects::CParamInfo, bool, bool, Core::IEventProvider>
    CEnabledPropertyParam;

// Reverse flag (0 or 1) of parameter links, multi-links and connections; the object's reverse-changed event.
typedef DataModel::TCaptureValueWrapper<DataModel::IReverse, DataModel::Objects::IConstParamInfo,
                                        DataModel::Objects::CParamInfo, bool, bool, Core::IEventProvider>
    CReversePropertyParam;

// Refresh time in milliseconds of anything with a refresh period; no event from the object.
typedef DataModel::TCaptureValueWrapper<Core::IRefreshTime, DataModel::Objects::IConstParamInfo,
                                        DataModel::Objects::CParamInfo, int, int, Core::IEventProvider>
    CRefreshTimePropertyParam;

// Item count of a collection (writable) and of a FOREACH collection (read-only); the collection's count-changed
// event is given at construction.
typedef DataModel::TCaptureValueWrapper<Containers::ICount, DataModel::Objects::IConstParamInfo,
                                        DataModel::Objects::CParamInfo, int, int, Core::IEventProvider>
    CCountPropertyParam;
typedef DataModel::TConstCaptureValueWrapper<Containers::IConstCount, DataModel::Objects::IConstParamInfo,
                                             DataModel::Objects::CParamInfo, int, Core::IEventProvider>
    CConstCountPropertyParam;

// Differential mode flag (0 or 1) of a parameter link and of a parameter connection; no event from the object.
typedef DataModel::TCaptureValueWrapper<DataModel::Objects::CCaptureParamLink, DataModel::Objects::IConstParamInfo,
                                        DataModel::Objects::CParamInfo, bool, bool, Core::IEventProvider>
    CLinkDiffModePropertyParam;
typedef DataModel::TCaptureValueWrapper<DataModel::Objects::CCaptureParamConnection,
                                        DataModel::Objects::IConstParamInfo, DataModel::Objects::CParamInfo, bool,
                                        bool, Core::IEventProvider>
    CConnectionDiffModePropertyParam;

// Paused state (0 running, 1 paused) of the histories over time; no event from the object.
typedef DataModel::TCaptureValueWrapper<DataModel::Objects::CCurveFromParamOverTime,
                                        DataModel::Objects::IConstParamInfo, DataModel::Objects::CParamInfo, bool,
                                        bool, Core::IEventProvider>
    CCurveHistoryPausedPropertyParam;
typedef DataModel::TCaptureValueWrapper<DataModel::Objects::CCaptureSurfaceFromCurveOverTime,
                                        DataModel::Objects::IConstParamInfo, DataModel::Objects::CParamInfo, bool,
                                        bool, Core::IEventProvider>
    CSurfaceHistoryPausedPropertyParam;

} // namespace AppEngine
} // namespace Zolva
