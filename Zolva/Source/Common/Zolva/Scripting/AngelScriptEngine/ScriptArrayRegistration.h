#pragma once

namespace AngelScript {
class asIScriptEngine;
}

namespace Zolva {
namespace AngelScriptEngine {

// Registers the script template type "array<T>" (and "T[]" as the default array type) over the array add-on's
// C++ class, with the add-on's declarations, bounded by the run's budget (CASRunBudget):
//  - a call that makes elements of an object type (the factories with a length, the initialisation list,
//    resize, opAssign, insertAt of an array) is refused at once with "Out of memory", before it builds any, when
//    that many objects (at least 256 bytes each) would not fit in the run's memory or in what the scripts of the
//    process may hold;
//  - a call that goes through elements (sorts, reverse, find, findByRef, opEquals, insertAt, removeRange,
//    removeAt, opAssign) counts its work toward the run's clock before it runs, and one whose work cannot end in
//    what is left of the run's time (at a rate every build reaches) is refused with a script exception that
//    names it, e.g. "sortAsc: the array is too long to sort in the time left". The add-on sorts by insertion,
//    so a sort counts as quadratic: with the whole second left, about 10,000 numbers or 900 objects at most.
//  - ranges (sorts, removeRange) are checked in full before the add-on's class sees them.
// The memory of the arrays' buffers is counted as CASRunBudget::PrepareMemory installs it.
void RegisterScriptArrayType(AngelScript::asIScriptEngine* engine);

} // namespace AngelScriptEngine
} // namespace Zolva
