/*
 * Defines the name and id texts of the IFunction interface's run-time type information, both taken
 * from the shared TypeTexts constants.
 */
#include "Zolva/Math/Functions/IFunction.h"

#include "Zolva/Math/Functions/FunctionTypeTexts.h"

namespace Zolva {
namespace Runtime {

template <> const char* TTypeInfo<Zolva::Math::IFunction>::s_pName = Zolva::Math::TypeTexts::IFunctionName;
template <> const char* TTypeInfo<Zolva::Math::IFunction>::s_pId = Zolva::Math::TypeTexts::IFunctionId;

} // namespace Runtime
} // namespace Zolva
