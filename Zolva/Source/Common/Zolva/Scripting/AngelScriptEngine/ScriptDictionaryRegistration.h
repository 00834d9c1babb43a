#pragma once

namespace AngelScript {
class asIScriptEngine;
}

namespace Zolva {
namespace AngelScriptEngine {

// Registers the script types "dictionaryValue" and "dictionary" over the dictionary add-on's C++ classes, with
// the add-on's declarations, bounded by the run's budget (CASRunBudget): a key a call adds (set, opIndex, the
// initialisation list, a copy of another dictionary, getKeys) is counted in the run's memory before it is stored
// and refused with "Out of memory" past the bound; values are copied through their types' own behaviours, which
// count them (strings, arrays). Keys removed by delete and deleteAll are given back; those of a dictionary that
// goes away are not. The string type and the array type must be registered first.
void RegisterScriptDictionaryType(AngelScript::asIScriptEngine* engine);

} // namespace AngelScriptEngine
} // namespace Zolva
