#pragma once

#include "Zolva/Core/Runtime/TTypeInfo.h"
#include "Zolva/GUI/Core/Widgets/IWidget.h"

// The type information of the system-widget interface, under which dynamic objects (a skin model's entries) offer
// a widget as a member: TTypeInfo<GUI::IWidget>::GetInstance().GetId().

namespace Zolva {
namespace Runtime {

template <> const char* TTypeInfo<Zolva::GUI::IWidget>::s_pName;
template <> const char* TTypeInfo<Zolva::GUI::IWidget>::s_pId;

} // namespace Runtime
} // namespace Zolva
