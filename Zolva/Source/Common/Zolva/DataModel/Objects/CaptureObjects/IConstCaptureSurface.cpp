#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureSurface.h"

#include "Zolva/Core/Runtime/TypeTexts.h"

namespace Zolva {
namespace Runtime {

// Part of saved data and of the look-ups by kind: never change.
template <>
const char* TTypeInfo<DataModel::Objects::IConstCaptureSurface>::s_pName = TypeTexts::IConstCaptureSurfaceName;
template <>
const char* TTypeInfo<DataModel::Objects::IConstCaptureSurface>::s_pId = TypeTexts::IConstCaptureSurfaceId;

} // namespace Runtime
} // namespace Zolva
