#include "Zolva/DataModel/Objects/Descriptors/IConstParamInfo.h"

namespace Zolva {
namespace Runtime {

// Part of saved data: never change.
template <> const char* TTypeInfo<DataModel::Objects::IConstParamInfo>::s_pName = "IConstParamInfo";
template <> const char* TTypeInfo<DataModel::Objects::IConstParamInfo>::s_pId = "{DFBF1DCC-A091-49ea-A2A0-6A347FDEB201}";

} // namespace Runtime
} // namespace Zolva
