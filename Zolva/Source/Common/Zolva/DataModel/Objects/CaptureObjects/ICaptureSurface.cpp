#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureSurface.h"

#include "Zolva/Core/Runtime/TypeTexts.h"

namespace Zolva {
namespace Runtime {

// Part of saved data and of the look-ups by kind: never change.
template <>
const char* TTypeInfo<DataModel::Objects::ICaptureSurface>::s_pName = TypeTexts::ICaptureSurfaceName;
template <>
const char* TTypeInfo<DataModel::Objects::ICaptureSurface>::s_pId = TypeTexts::ICaptureSurfaceId;

} // namespace Runtime
} // namespace Zolva
