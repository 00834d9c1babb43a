#pragma once

#include "Zolva/Core/Core/Events/IEventProvider.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"
#include "Zolva/DataModel/TCaptureValueWrapper.h"
#include "Zolva/DataModel/TConstCaptureValueWrapper.h"
#include "Zolva/SkinEngine/GUI/ISkinWindow.h"

// The two properties a skin window publishes in its skin model when the skin refers to them: "window.opacity",
// the writable opacity of the native window (it follows no event of the window: each write through it notifies
// its own value-changed event), and "window.loaded", read-only, which follows the window's loaded event. Both are
// owned by the skin model and disconnected with it when the skin is unloaded.

namespace Zolva {
namespace AppEngine {

typedef DataModel::TCaptureValueWrapper<ISkinWindow, DataModel::Objects::IConstParamInfo,
                                        DataModel::Objects::CParamInfo, double, double, Core::IEventProvider>
    CSkinWindowOpacityProperty;
typedef DataModel::TConstCaptureValueWrapper<ISkinWindow, DataModel::Objects::IConstParamInfo,
                                             DataModel::Objects::CParamInfo, bool, Core::IEventProvider>
    CSkinWindowLoadedProperty;

} // namespace AppEngine
} // namespace Zolva
