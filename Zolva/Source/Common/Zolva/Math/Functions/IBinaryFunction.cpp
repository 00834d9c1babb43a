/*
 * Gives the two-variable function interface its runtime name and id from constant data, set before
 * any dynamic initialisation runs.
 */
#include "Zolva/Math/Functions/IBinaryFunction.h"

#include "Zolva/Math/Functions/FunctionTypeTexts.h"

namespace Zolva {
namespace Runtime {

template <> const char* TTypeInfo<Zolva::Math::IBinaryFunction>::s_pName = Zolva::Math::TypeTexts::IBinaryFunctionName;
template <> const char* TTypeInfo<Zolva::Math::IBinaryFunction>::s_pId = Zolva::Math::TypeTexts::IBinaryFunctionId;

} // namespace Runtime
} // namespace Zolva
