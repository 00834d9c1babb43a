#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureString.h"

#include "Zolva/Core/Runtime/TypeTexts.h"

namespace Zolva {
namespace Runtime {

// Part of saved data and of the look-ups by kind: never change.
template <>
const char* TTypeInfo<DataModel::Objects::ICaptureString>::s_pName = TypeTexts::ICaptureStringName;
template <>
const char* TTypeInfo<DataModel::Objects::ICaptureString>::s_pId = TypeTexts::ICaptureStringId;

} // namespace Runtime
} // namespace Zolva
