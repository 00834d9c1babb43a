#pragma once

#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"
#include "Zolva/SkinEngine/GUI/Handler/Creators/TSkinElementCreator.h"

namespace Zolva {
namespace AppEngine {

// The parameter text elements PARAM_TEXT, PARAM_TEXT_EDIT_BOX and PARAM_TEXT_CONTROL.
class CParamTextElementCreator : public TSkinElementCreator<CParamTextElementCreator>
{
public:
    using TSkinElementCreator::TSkinElementCreator;

    // The elements: name, begin, end and the attributes the pre-pass records.
    static const SElement kElements[3];

    // PARAM_TEXT: a parameter's value text; without "width" the widget follows the text as it changes.
    bool BeginParamText(const Containers::IConstNamedAttributes& attributes);
    // PARAM_TEXT_EDIT_BOX: a native edit box of a parameter's value text.
    bool BeginParamTextEditBox(const Containers::IConstNamedAttributes& attributes);
    // PARAM_TEXT_CONTROL: a value text dragged like a knob, with a text colour per displayed state.
    bool BeginParamTextControl(const Containers::IConstNamedAttributes& attributes);
};

} // namespace AppEngine
} // namespace Zolva
