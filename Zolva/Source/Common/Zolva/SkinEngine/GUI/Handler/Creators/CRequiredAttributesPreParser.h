#pragma once

#include "Zolva/SkinEngine/Parser/CSkinParser.h"

#include <initializer_list>
#include <vector>

namespace Zolva {
namespace AppEngine {

class CSkinModelFactory;

// The pre-pass handler of an element that only names model objects: the value of each listed attribute, when
// present, becomes a required id of the model factory (not owned). Never fails.
class CRequiredAttributesPreParser : public CSkinParser::IBeginHandler
{
public:
    CRequiredAttributesPreParser(CSkinModelFactory& factory, std::initializer_list<const char*> attributes);

    bool Execute(const Containers::IConstNamedAttributes& attributes) override;

private:
    CSkinModelFactory* m_pFactory;
    std::vector<const char*> m_Attributes;
};

} // namespace AppEngine
} // namespace Zolva
