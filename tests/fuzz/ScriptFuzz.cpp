// Fuzz target: arbitrary bytes as a script, and as the arguments of the registered string, array and dictionary
// functions. The text is built as a module of a script engine (its global initialisers run), its "void main()"
// runs when it has one, and the text runs once more as the body of a command. Then the bytes become the values
// of a few script globals (two strings, integers of several widths and a double), with which a fixed set of
// commands calls every string method, the formatting and parsing functions, split and join, and the array,
// dictionary and any methods. Nothing may crash, leak or hang: every run ends within its budget (about a
// second, a bound on the memory of its strings, arrays, dictionaries and objects, and on call depth), and the
// engine must go on running scripts afterwards. Text sections open no file.
//
// The same bytes also read as a recipe of nesting: each pair picks a piece of script (brackets, statements without
// braces, conditionals, assignments, template types, anonymous functions, strings, comments, includes of a chain of
// files, of a file that includes itself and of the text itself) and how often it repeats. The text, as the body of
// a function, is written to a script file of a temporary folder, added as a file (its includes read) and built (not
// run: its loops may not end): the check before the compiler must refuse whatever the compiler would not survive.
#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/Scripting/AngelScriptEngine/CASEngine.h"

#include <angelscript.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Zolva::AngelScriptEngine::CASEngine;
using Zolva::AngelScriptEngine::IASScript;

// The script globals the fuzzed arguments go to.
struct SFuzzArguments
{
    std::string a;
    std::string b;
    int64_t i = 0;
    uint32_t u = 0;
    int32_t s = 0;
    double d = 0;
};

SFuzzArguments g_Arguments;

// Each command runs on its own, so that one call's script exception leaves the others to run.
const char* const kCalls[] = {
    "fa.split(fb).length();",
    "join(fa.split(fb.isEmpty() ? \",\" : fb), fb);",
    "fa.substr(fu, fs); fa.substr(fu); fa.substr(0, fs);",
    "fa.findFirst(fb, fu); fa.findLast(fb, fs); fa.findFirstOf(fb, fu); fa.findFirstNotOf(fb, fu);"
    "fa.findLastOf(fb, fs); fa.findLastNotOf(fb, fs);",
    "string x = fa; x.insert(fu, fb); x.erase(fu, fs); x.resize(fu % 4096); x.length(); x.isEmpty();",
    "string x = fa; x += fi; x += fd; x += fu; x += (fs < 0); x = fb + fi; x = fd + fa; x = fa + fb; x[fu];",
    "formatInt(fi, fb, fu); formatUInt(fi, fb, fu % 100000); formatFloat(fd, fb, fu % 4096, uint(fs));"
    "formatFloat(fd, fa, uint(fs) % 4096, fu % 4096);",
    "uint n; parseInt(fa, fu, n); parseUInt(fa, fu % 32, n); parseFloat(fa, n); parseInt(fb); parseFloat(fb);",
    "fa == fb; fa < fb; fa.opCmp(fb); fa != fb;",
    "array<string> r = {fa, fb}; r.insertAt(fu % 3, fa); r.insertLast(fb); r.resize(fu % 1000); r.sortAsc();"
    "r.find(fb); r.reverse(); r.removeRange(fu % 4, uint(fs) % 4); r.insertAt(0, r); r.sortDesc(); r[fu];",
    "array<int> r(fu % 100000, fs); r.resize(fu); r.sortAsc(); r.find(fs); r.removeAt(uint(fs));",
    "array<double> r(fu % 100000, fd); r.sortAsc(uint(fs), fu); r.sortDesc(fu, uint(fs)); r.find(fu, fd);"
    "r.sort(function(x, y) { return x > y; }, uint(fs), fu); array<double> c = r; c == r; r.insertAt(fu, c);"
    "r.removeRange(uint(fs), fu); r.reverse(); r.reserve(fu); r.isEmpty();",
    "array<array<int>> r(fu % 1000000); r.resize(uint(fs)); array<array<int>@> h(fu % 1000, null);"
    "h.findByRef(fu, null); h.insertAt(0, h); array<any> k = {any(fi), any(fa)}; k.resize(fu);",
    "dictionary d; d.set(fa, fi); d[fb] = fd; d.set(fb, fa); string v; d.get(fa, v); d.exists(fb);"
    "dictionary e = d; e.getKeys(); d.delete(fa); e.deleteAll(); d[fa] = e; d.getSize();",
    "dictionary d = {{fa, fi}, {fb, fa}}; string v = string(d[fb]); int64 w = int64(d[fa]);"
    "any x(fa); string y; x.retrieve(y); x.store(fd); double z; x.retrieve(z);",
    "exec(fa); eval(fb); compile(fa);",
};

// The pieces of the nesting recipe.
const char* const kPieces[] = {
    "(", ")", "[", "]", "{", "}", "if (a > 0) ", "else ", "while (a < 0) ", "for (;;) ", "do ", "a > 0 ? ", " : ",
    "a = ", "f(", "v[", "int(", "array<", ">", ">>", "F@ h = function() {", "\"", "'('", "/*", "*/", "//", "\n",
    ";", ",", "1", "a", "void g() {", "namespace n {", "\"\"\"", "#include \"chain0.as\"\n",
    "#include \"self.as\"\n", "#include \"fuzz.as\"\n",
};
const size_t kMaxRecipeText = 2048;

// The recipe's text as the body of a function, after the declarations its pieces use.
std::string NestedText(const uint8_t* data, size_t size)
{
    std::string text = "funcdef void F(); int a = 1; array<int> v = {0}; int f(int x) { return x; }\nvoid Fuzz() {\n";
    for (size_t i = 0; i + 1 < size && text.size() < kMaxRecipeText; i += 2)
    {
        const char* piece = kPieces[data[i] % (sizeof kPieces / sizeof kPieces[0])];
        for (int n = 1 + data[i + 1] % 64; n > 0 && text.size() < kMaxRecipeText; --n)
            text += piece;
    }
    return text + "\n}\n";
}

// A folder of script files for the recipe's includes: a chain of 80 files, each including the next, and a file
// that includes itself; removed at exit.
std::string& IncludeFolder()
{
    static std::string folder;
    return folder;
}

void RemoveIncludeFolder()
{
    const std::string& folder = IncludeFolder();
    for (int i = 0; i <= 80; ++i)
        unlink((folder + "/chain" + std::to_string(i) + ".as").c_str());
    unlink((folder + "/self.as").c_str());
    unlink((folder + "/fuzz.as").c_str());
    rmdir(folder.c_str());
}

void MakeIncludeFolder()
{
    char pattern[] = "/tmp/script-fuzz-XXXXXX";
    if (!mkdtemp(pattern))
        std::abort();
    IncludeFolder() = pattern;
    for (int i = 0; i < 80; ++i)
        std::ofstream(IncludeFolder() + "/chain" + std::to_string(i) + ".as")
            << "#include \"chain" << (i + 1) << ".as\"\nint c" << i << " = " << i << ";\n";
    std::ofstream(IncludeFolder() + "/chain80.as") << "int last = 1;\n";
    std::ofstream(IncludeFolder() + "/self.as") << "#include \"self.as\"\nint self = 1;\n";
    std::atexit(RemoveIncludeFolder);
}

struct SFuzzState
{
    Zolva::CoreUtilities::CMemMessageLog log;
    CASEngine engine;
    std::vector<std::unique_ptr<IASScript>> calls;
};

SFuzzState& FuzzState()
{
    static SFuzzState* state = [] {
        auto* created = new SFuzzState();
        if (!created->engine.Initialize(&created->log))
            std::abort();
        created->engine.SetMessageLog(&created->log);
        CASEngine& engine = created->engine;
        if (!engine.AddGlobalProperty("string fa", &g_Arguments.a, nullptr) ||
            !engine.AddGlobalProperty("string fb", &g_Arguments.b, nullptr) ||
            !engine.AddGlobalProperty("int64 fi", &g_Arguments.i, nullptr) ||
            !engine.AddGlobalProperty("uint fu", &g_Arguments.u, nullptr) ||
            !engine.AddGlobalProperty("int fs", &g_Arguments.s, nullptr) ||
            !engine.AddGlobalProperty("double fd", &g_Arguments.d, nullptr))
            std::abort();
        for (const char* call : kCalls)
        {
            created->calls.emplace_back(engine.CompileScript(call, nullptr));
            if (!created->calls.back())
                std::abort();
        }
        MakeIncludeFolder();
        return created;
    }();
    return *state;
}

// The arguments from the bytes: four for fu, four for fs, eight for fi, eight for fd, one for where fa ends in
// the rest, and the rest as fa and fb.
void SetArguments(const uint8_t* data, size_t size)
{
    uint8_t head[25] = {};
    std::memcpy(head, data, size < sizeof head ? size : sizeof head);
    std::memcpy(&g_Arguments.u, head, 4);
    std::memcpy(&g_Arguments.s, head + 4, 4);
    std::memcpy(&g_Arguments.i, head + 8, 8);
    std::memcpy(&g_Arguments.d, head + 16, 8);
    const char* rest = reinterpret_cast<const char*>(data) + (size < sizeof head ? size : sizeof head);
    const size_t restSize = size < sizeof head ? 0 : size - sizeof head;
    const size_t split = restSize == 0 ? 0 : head[24] % (restSize + 1);
    g_Arguments.a.assign(rest, split);
    g_Arguments.b.assign(rest + split, restSize - split);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SFuzzState& state = FuzzState();
    CASEngine& engine = state.engine;
    // The script is a zero-terminated text: a zero byte in the input ends it.
    const std::string text(reinterpret_cast<const char*>(data), size);
    state.log.Clear();
    if (!engine.StartNewModule("fuzz", nullptr))
        std::abort();
    if (engine.AddScriptText("fuzz", text.c_str(), nullptr) && engine.BuildModule(nullptr))
        if (AngelScript::asIScriptFunction* main = engine.GetModule()->GetFunctionByDecl("void main()"))
            engine.RunCallback(main);
    engine.ExecuteText(text.c_str(), nullptr);

    SetArguments(data, size);
    for (const std::unique_ptr<IASScript>& call : state.calls)
    {
        state.log.Clear();
        call->Run(nullptr);
    }
    g_Arguments = SFuzzArguments();

    // The bytes as a recipe of nesting, as a script file with its includes and as the body of a command.
    const std::string nested = NestedText(data, size);
    const std::string path = IncludeFolder() + "/fuzz.as";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << nested;
    state.log.Clear();
    if (!engine.StartNewModule("nested", nullptr))
        std::abort();
    if (engine.AddScriptFile(path.c_str(), nullptr))
        engine.BuildModule(nullptr);
    engine.CollectGarbage();
    // The engine goes on.
    int value = 0;
    if (!engine.ExecuteText("return 6 * 7;", &value, AngelScript::asTYPEID_INT32, nullptr) || value != 42)
        std::abort();

    // An engine of its own goes after the text's classes ran: its destructors and garbage end within the teardown
    // budget (a hang is the fuzzer's timeout).
    if (text.find("class") != std::string::npos)
    {
        CASEngine teardown;
        if (teardown.Initialize(nullptr) && teardown.StartNewModule("fuzz", nullptr) &&
            teardown.AddScriptText("fuzz", text.c_str(), nullptr) && teardown.BuildModule(nullptr))
            if (AngelScript::asIScriptFunction* main = teardown.GetModule()->GetFunctionByDecl("void main()"))
                teardown.RunCallback(main);
        teardown.Shutdown();
    }
    return 0;
}
