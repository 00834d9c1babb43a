#include "Zolva/Core/Core/Commands/TArgReturnCommand.h"
#include "Zolva/Core/Core/Commands/TReturnCommand.h"
#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/SkinEngine/Parser/CSkinParser.h"
#include "Zolva/SkinEngine/Parser/XercesPlatform.h"

#include <benchmark/benchmark.h>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>

#include <cstring>
#include <memory>
#include <string>

using Zolva::AppEngine::CSkinParser;
using Zolva::Containers::IConstNamedAttributes;

namespace {

// A skin of 20,000 CELL elements in chains of ten nested ones, each with three or four attributes, every other one
// using the variable NAME.
std::string SkinText()
{
    std::string text = "<SKIN>\n";
    for (int chain = 0; chain < 2000; ++chain)
    {
        for (int level = 0; level < 10; ++level)
        {
            const int index = chain * 10 + level;
            text += "<CELL id='cell" + std::to_string(index) + "' width='" + std::to_string(index % 300) +
                    "' height='20' layout='horizontal'";
            if (index % 2 == 0)
                text += " image='$NAME$_" + std::to_string(level) + ".png'";
            text += ">\n";
        }
        for (int level = 0; level < 10; ++level)
            text += "</CELL>\n";
    }
    return text + "</SKIN>\n";
}

// The handlers of the dispatch: they do nothing.
class CNoOpHandlers
{
public:
    bool Begin(const IConstNamedAttributes&) { return true; }
    bool End() { return true; }
};

} // namespace

// The XML reader alone: a SAX2 pass over the same text with a handler that does nothing.
static void SkinParse_Reference(benchmark::State& state)
{
    const std::string text = SkinText();
    Zolva::AppEngine::InitializeXercesPlatform();
    xercesc::DefaultHandler handler;
    for (auto _ : state)
    {
        std::unique_ptr<xercesc::SAX2XMLReader> reader(xercesc::XMLReaderFactory::createXMLReader());
        reader->setContentHandler(&handler);
        reader->setErrorHandler(&handler);
        const xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(text.c_str()), text.size(), "",
                                                false);
        reader->parse(source);
    }
}
BENCHMARK(SkinParse_Reference)->Name("SkinParse/Reference")->Unit(benchmark::kMillisecond);

// The skin parser's whole dispatch: transcoding, attribute sets, variable substitution, handler lookup and call.
static void SkinParse_Dispatch(benchmark::State& state)
{
    const std::string text = SkinText();
    Zolva::CoreUtilities::CMemMessageLog log;
    CSkinParser parser(&log);
    CNoOpHandlers handlers;
    for (const char* name : {"SKIN", "CELL"})
    {
        parser.AddElementHandler(
            name, new Zolva::Core::TArgReturnCommand<CNoOpHandlers, bool, const IConstNamedAttributes&>(
                      &handlers, &CNoOpHandlers::Begin));
        parser.AddElementEndHandler(name,
                                    new Zolva::Core::TReturnCommand<CNoOpHandlers, bool>(&handlers, &CNoOpHandlers::End));
    }
    parser.SetRootElementName("SKIN");
    for (auto _ : state)
    {
        parser.SetVariable("NAME", "button");
        if (!parser.ParseBuffer(text.c_str()))
            state.SkipWithError("the skin did not parse");
    }
}
BENCHMARK(SkinParse_Dispatch)->Name("SkinParse/Dispatch")->Unit(benchmark::kMillisecond);
