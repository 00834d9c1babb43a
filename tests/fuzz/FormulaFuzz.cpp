// Fuzz target: arbitrary bytes as formula text. The parser must neither crash, leak nor exhaust the stack, and a
// tree it hands to a builder must be readable node by node.
#include "Zolva/Math/CFormulaNode.h"
#include "Zolva/Math/ParseFormula.h"
#include "Zolva/Math/TIFormulaBuilder.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Reads every node (type, whole text, children) and answers a sum over them.
class CTreeReader : public Zolva::Math::TIFormulaBuilder<size_t>
{
public:
    size_t* Build(const Zolva::Math::CFormulaNode& node) override { return new size_t(Read(node)); }

private:
    static size_t Read(const Zolva::Math::CFormulaNode& node)
    {
        const char* text = node.GetText();
        size_t sum = static_cast<size_t>(node.GetType()) + (text ? std::string(text).size() : 0);
        for (int i = 0; i < node.GetChildCount(); ++i)
            sum += Read(node.GetChild(i));
        return sum;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The formula is a zero-terminated text: a zero byte in the input ends it.
    std::string text(reinterpret_cast<const char*>(data), size);
    CTreeReader reader;
    delete Zolva::Math::ParseFormula(reader, text.c_str());
    return 0;
}
