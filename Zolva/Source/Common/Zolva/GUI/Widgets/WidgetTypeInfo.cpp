/*
 * Defines the name and identifier strings that the type information of the system-widget interface
 * holds.
 */
#include "Zolva/GUI/Widgets/WidgetTypeInfo.h"

namespace Zolva {
namespace Runtime {

template <> const char* TTypeInfo<Zolva::GUI::IWidget>::s_pName = "IWidget";
template <> const char* TTypeInfo<Zolva::GUI::IWidget>::s_pId = "{6B0E5C2A-3F4D-4E8B-9A71-2C5D8E0F4B13}";

} // namespace Runtime
} // namespace Zolva
