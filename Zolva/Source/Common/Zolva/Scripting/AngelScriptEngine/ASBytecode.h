#pragma once

#include "Zolva/Core/Core/Ownership/OwnedPtr.h"
#include "Zolva/Core/Core/Ownership/RefCountItem.h"
#include "Zolva/Scripting/AngelScriptEngine/IASScript.h"

namespace Zolva {
namespace AngelScriptEngine {

// The script type "bytecode": a compiled script shared by script handles. Count 1 when made by compile or
// compileEval (the handle the script receives); the last release deletes the item and its script. Not thread-safe.
typedef Core::RefCountItem<IASScript&, Core::OwnedPtr<IASScript>> ASBytecode;

} // namespace AngelScriptEngine
} // namespace Zolva
