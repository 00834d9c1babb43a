// Fuzz target: arbitrary bytes as a skin file, read by the skin parser with its whole preprocessor (variables,
// definitions, templates, repetitions, includes) and a few element handlers, some of which fail. Includes resolve
// inside a temporary folder only: the target's own INCLUDE handlers refuse any path whose real location lies
// outside it, and the folder holds a few small files to include (one of which includes itself). Besides crashes,
// sanitizer reports, hangs and memory growth, it checks one property: after every input the same parser reads a
// known skin successfully.
#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/Core/Commands/TArgReturnCommand.h"
#include "Zolva/Core/Core/Commands/TReturnCommand.h"
#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/SkinEngine/Parser/CSkinParser.h"

#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

namespace {

using Zolva::AppEngine::CSkinParser;
using Zolva::Containers::IConstNamedAttributes;

void Fail(const char* what)
{
    std::fprintf(stderr, "SkinParserFuzz: %s\n", what);
    std::abort();
}

// The temporary folder with the files a fuzzed skin may include; made once per process.
const std::string& Folder()
{
    static const std::string folder = [] {
        char pattern[] = "/tmp/zolva-skin-fuzz-XXXXXX";
        if (!mkdtemp(pattern))
            Fail("no temporary folder");
        const std::string made = pattern;
        std::ofstream(made + "/inc.xml") << "<INC><TEMPLATE id='T'><X a='$x$'/></TEMPLATE><VARIABLE id='v' "
                                            "value='1'/><X b='$v$'/></INC>";
        std::ofstream(made + "/self.xml") << "<SELF><INCLUDE file='self.xml'/><X/></SELF>";
        std::ofstream(made + "/twice.xml") << "<TWICE><INCLUDE file='inc.xml'/><INCLUDE file='inc.xml'/></TWICE>";
        return made;
    }();
    return folder;
}

// The element handlers: X succeeds, FAIL fails, and the includes are confined to the folder.
class CHandlers
{
public:
    explicit CHandlers(CSkinParser& parser) : m_Parser(parser) {}

    bool OnElement(const IConstNamedAttributes&) { return true; }
    bool OnElementEnd() { return true; }
    bool OnFail(const IConstNamedAttributes&) { return false; }
    bool OnInclude(const IConstNamedAttributes& attributes)
    {
        std::unique_ptr<char[]> path(
            Zolva::Containers::GetPathAttribute(attributes, "file", m_Parser.GetRootFolder()));
        char resolved[PATH_MAX];
        if (!path || !realpath(path.get(), resolved))
            return m_Parser.IncludeFile(path ? path.get() : "");
        const std::string inside = Folder() + "/";
        if (std::strncmp(resolved, inside.c_str(), inside.size()) != 0)
            return false;
        return m_Parser.IncludeFile(resolved);
    }

private:
    CSkinParser& m_Parser;
};

void Register(CSkinParser& parser, CHandlers& handlers)
{
    typedef Zolva::Core::TArgReturnCommand<CHandlers, bool, const IConstNamedAttributes&> Begin;
    typedef Zolva::Core::TReturnCommand<CHandlers, bool> End;
    parser.Reset();
    for (const char* name : {"SKIN", "X", "CELL"})
    {
        parser.AddElementHandler(name, new Begin(&handlers, &CHandlers::OnElement));
        parser.AddElementEndHandler(name, new End(&handlers, &CHandlers::OnElementEnd));
    }
    parser.AddElementHandler("FAIL", new Begin(&handlers, &CHandlers::OnFail));
    parser.AddElementHandler("INCLUDE", new Begin(&handlers, &CHandlers::OnInclude));
    parser.AddElementHandler("INCLUDE_ONCE", new Begin(&handlers, &CHandlers::OnInclude));
    parser.SetRootElementName("SKIN");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string skin = Folder() + "/skin.xml";
    {
        std::ofstream out(skin, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    static Zolva::CoreUtilities::CMemMessageLog log;
    static CSkinParser parser(&log);
    static CHandlers handlers(parser);
    // The budgets lowered so that an input that spends a whole one (a template fanning out, a huge REPEAT) ends
    // within the fuzzer's time; the limits themselves are proven by the unit tests.
    static const bool lowered = (parser.LowerLimits(20000, 32 << 20), true);
    (void)lowered;

    log.Clear();
    Register(parser, handlers);
    parser.SetVariable("x", "fuzz");
    parser.ParseFile(skin.c_str());

    // The same parser reads a known skin as a new one would.
    log.Clear();
    Register(parser, handlers);
    static const char known[] = "<SKIN><VARIABLE id='n' value='2'/><REPEAT count='$n$'><X i='$index$'/></REPEAT>"
                                "<INCLUDE file='inc.xml'/><T x='1'/></SKIN>";
    std::ofstream(skin, std::ios::binary | std::ios::trunc) << known;
    if (!parser.ParseFile(skin.c_str()))
        Fail("a known skin does not parse after the input");
    return 0;
}
