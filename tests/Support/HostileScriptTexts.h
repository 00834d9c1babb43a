#pragma once

// Script texts that the script compiler cannot survive, or takes exponential time or gigabytes over, each with the
// part of the message that refuses it before it is compiled. Shared by the tests that hand them to the engine
// through a skin window, a model and the engine itself. Each text is a whole script file (global declarations);
// BodyOf gives a statement text for a command or exec where the shape has one.

#include <string>
#include <vector>

namespace ZolvaTest {

struct SHostileScriptText
{
    const char* name;
    std::string script;
    // A statement of the same shape, for a command or exec ("" when the shape has none).
    std::string body;
    const char* message;
};

inline std::string Repeat(const std::string& text, int count)
{
    std::string result;
    result.reserve(text.size() * static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}

inline std::vector<SHostileScriptText> HostileScriptTexts()
{
    const std::string parens = "int x = " + Repeat("(", 4000) + "1" + Repeat(")", 4000) + ";";
    const std::string ifs = Repeat("if (a > 0) ", 5000) + "a = 2;";
    std::string elseIfs = "if (a == 0) a = 1;";
    for (int i = 0; i < 5000; ++i)
        elseIfs += " else if (a == 1) a = 2;";
    const std::string conditionals = "int b = " + Repeat("a > 0 ? 1 : ", 5000) + "2;";
    const std::string calls = "int c = " + Repeat("f(", 5000) + "1" + Repeat(")", 5000) + ";";
    const std::string indices = "int d = " + Repeat("v[", 5000) + "0" + Repeat("]", 5000) + ";";
    const std::string casts = "int e = " + Repeat("int(", 5000) + "1" + Repeat(")", 5000) + ";";
    const std::string assignments = "int g = " + Repeat("a = ", 5000) + "1;";
    const std::string lambdas = Repeat("F@ h = function() { ", 3000) + Repeat("};", 3000);
    const std::string braces = Repeat("{", 20000) + Repeat("}", 20000);
    const std::string prelude = "funcdef void F();\nint a = 1;\narray<int> v = {0};\nint f(int x) { return x; }\n";
    const auto inFunction = [&](const std::string& body) { return prelude + "void Run() {\n" + body + "\n}\n"; };
    return {
        {"4,000 parentheses", prelude + parens + "\n", parens, "parentheses nested too deeply"},
        {"5,000 nested ifs", inFunction(ifs), ifs, "statements nested too deeply"},
        {"5,000 else ifs", inFunction(elseIfs), elseIfs, "statements nested too deeply"},
        {"5,000 conditionals", prelude + conditionals + "\n", conditionals, "conditionals nested too deeply"},
        {"5,000 nested calls", prelude + calls + "\n", calls, "parentheses nested too deeply"},
        {"5,000 nested indices", prelude + indices + "\n", indices, "brackets nested too deeply"},
        {"5,000 nested conversions", prelude + casts + "\n", casts, "parentheses nested too deeply"},
        {"5,000 chained assignments", prelude + assignments + "\n", assignments, "assignments nested too deeply"},
        {"3,000 nested anonymous functions", inFunction(lambdas), lambdas, "anonymous functions nested deeper than 16"},
        {"20,000 nested blocks", inFunction(braces), braces, "braces nested too deeply"},
        {"30 nested template types", Repeat("array<", 30) + "int" + Repeat(">", 30) + " t;\n",
         Repeat("array<", 30) + "int" + Repeat(">", 30) + " t;", "template argument lists nested deeper than 6"},
    };
}

// A script file of that many bytes or a little more: one function of that name of as many statements as fit.
inline std::string ScriptOfStatements(size_t bytes, const std::string& function = "Many")
{
    std::string text = "void " + function + "() {\nint a = 0;\n";
    while (text.size() < bytes)
        text += "a = a + 1;\n";
    return text + "}\n";
}

} // namespace ZolvaTest
