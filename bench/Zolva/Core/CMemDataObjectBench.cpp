#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Core/Serialization/Xml/CXmlDataObject.h"

#include <benchmark/benchmark.h>

#include <string>

using Zolva::Serialization::CMemDataObject;
using Zolva::Serialization::CXmlDataObject;

namespace {

// A data object of `count` int items in the element mode, as XML text.
std::string ItemsText(int count)
{
    std::string text = "<Root><ItemsCount>" + std::to_string(count) + "</ItemsCount>";
    for (int i = 0; i < count; ++i)
    {
        const std::string index = std::to_string(i);
        text += "<ItemName" + index + ">k" + index + "</ItemName" + index + "><Item" + index +
                "><type>2</type><value>AQAAAA==</value></Item" + index + ">";
    }
    return text + "</Root>";
}

} // namespace

// Loading a data object from a parsed document: the time per item must not grow with the item count. The
// reference parses the same text, which is linear in it; the ratio of the load to it is the same for 1,000 and
// 16,000 items when item lookup is linear overall (a scan per item made it grow with the count).
static void ItemLoad_Reference(benchmark::State& state)
{
    const std::string text = ItemsText(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        CXmlDataObject xml("Root", 1);
        benchmark::DoNotOptimize(xml.Parse(text.c_str(), text.size()));
    }
}
BENCHMARK(ItemLoad_Reference)->Name("ItemLoad1000/Reference")->Arg(1000);
BENCHMARK(ItemLoad_Reference)->Name("ItemLoad16000/Reference")->Arg(16000);

static void ItemLoad_DeSerialize(benchmark::State& state)
{
    const std::string text = ItemsText(static_cast<int>(state.range(0)));
    CXmlDataObject xml("Root", 1);
    xml.Parse(text.c_str(), text.size());
    for (auto _ : state)
    {
        CMemDataObject mem;
        benchmark::DoNotOptimize(mem.DeSerialize(xml));
    }
}
BENCHMARK(ItemLoad_DeSerialize)->Name("ItemLoad1000/DeSerialize")->Arg(1000);
BENCHMARK(ItemLoad_DeSerialize)->Name("ItemLoad16000/DeSerialize")->Arg(16000);
