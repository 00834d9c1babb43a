#pragma once

namespace AngelScript {
class asIScriptEngine;
}

namespace Zolva {
namespace AngelScriptEngine {

// Registers the script functions over strings, each bounded by the run's budget as the string type is
// (CASScriptString): the method "split" of "string" (an empty delimiter raises a script exception) and "join";
// "formatInt", "formatUInt" and "formatFloat" (any width and precision: a text past the run's memory is refused
// before it is made); "parseInt", "parseUInt" (bases 10 and 16) and "parseFloat" (always with a point as the
// decimal separator, whatever the process's locale). The string type and the array type must be registered first.
void RegisterScriptStringFunctions(AngelScript::asIScriptEngine* engine);

} // namespace AngelScriptEngine
} // namespace Zolva
