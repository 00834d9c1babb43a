/*
 * Defines the name and id texts of the IConstant interface's run-time type information, both taken
 * from the shared TypeTexts constants.
 */
#include "Zolva/Math/Functions/IConstant.h"

#include "Zolva/Math/Functions/FunctionTypeTexts.h"

namespace Zolva {
namespace Runtime {

template <> const char* TTypeInfo<Zolva::Math::IConstant>::s_pName = Zolva::Math::TypeTexts::IConstantName;
template <> const char* TTypeInfo<Zolva::Math::IConstant>::s_pId = Zolva::Math::TypeTexts::IConstantId;

} // namespace Runtime
} // namespace Zolva
