#pragma once

#include <cstddef>
#include <string>

namespace AngelScript {
class asIScriptEngine;
}

namespace Zolva {
namespace AngelScriptEngine {

// The script type "string" (the C++ type std::string, so that every registered function taking or returning a
// string stays compatible) with the methods and operators scripts know, each bounded by the run's budget
// (CASRunBudget): constructors, copies, assignments, concatenations and every method that grows a string count
// the bytes it will hold before allocating and are refused with "Out of memory" past the bound; destruction gives
// them back. Every call counts the bytes it goes through toward the run's clock, and every search runs in time
// linear in its text and pattern. Out-of-range positions raise "Out of range".
class CASScriptString
{
public:
    // Registers the type, its string constants (CASStringFactory), behaviours and methods.
    static void Register(AngelScript::asIScriptEngine* engine);

    // Makes room in text for length characters, counting what the string's heap storage grows by; false (with
    // the script exception) when the run's budget refuses it.
    static bool Reserve(std::string& text, std::size_t length);
    // A new string a + b for a script, counted in the run's memory like the type's own results: empty (with the
    // script exception) when the budget refuses it. For native functions that return texts to scripts.
    static std::string Concatenate(const std::string& a, const std::string& b);
    // The heap bytes the string holds.
    static std::size_t HeapBytes(const std::string& text);
    // The heap bytes a new (empty) string holds once a text of that length is assigned to it.
    static std::size_t NewTextBytes(std::size_t length);
};

} // namespace AngelScriptEngine
} // namespace Zolva
