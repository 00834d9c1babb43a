#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureString.h"

#include "Zolva/Core/Runtime/TypeTexts.h"

namespace Zolva {
namespace Runtime {

// Part of saved data and of the look-ups by kind: never change.
template <>
const char* TTypeInfo<DataModel::Objects::IConstCaptureString>::s_pName = TypeTexts::IConstCaptureStringName;
template <>
const char* TTypeInfo<DataModel::Objects::IConstCaptureString>::s_pId = TypeTexts::IConstCaptureStringId;

} // namespace Runtime
} // namespace Zolva
