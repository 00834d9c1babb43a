/*
 * Supplies the name and id texts that the runtime type information holds for
 * IValueChangedEventProvider, both taken from the TypeTexts constants.
 */
#include "Zolva/Core/Core/Events/IValueChangedEventProvider.h"

#include "Zolva/Core/Runtime/TypeTexts.h"

namespace Zolva {
namespace Runtime {

template <>
const char* TTypeInfo<Core::IValueChangedEventProvider>::s_pName = TypeTexts::IValueChangedEventProviderName;
template <>
const char* TTypeInfo<Core::IValueChangedEventProvider>::s_pId = TypeTexts::IValueChangedEventProviderId;

} // namespace Runtime
} // namespace Zolva
