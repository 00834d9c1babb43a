#pragma once

#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"
#include "Zolva/SkinEngine/GUI/Handler/Creators/TSkinElementCreator.h"

namespace Zolva {
namespace AppEngine {

// The text elements LOAD_FONT, TEXT, TEXT_FIELD and TEXT_EDIT_BOX. Each widget element opens a style scope,
// builds its widget on the skin model's placeholder object, queues its connections and ends with
// EndWidgetElement; LOAD_FONT has no end.
class CTextElementCreator : public TSkinElementCreator<CTextElementCreator>
{
public:
    using TSkinElementCreator::TSkinElementCreator;

    // The elements: name, begin, end and the attributes the pre-pass records.
    static const SElement kElements[4];

    // LOAD_FONT: the "file" is added to the process and registered with the skin data, which removes it when it
    // is cleared. Without a "file": an error and false. A file that does not load is a warning (the text keeps
    // the inherited face) and the element succeeds.
    bool BeginLoadFont(const Containers::IConstNamedAttributes& attributes);
    // TEXT: the model string "string_id" (present and not empty), else the "value" caption.
    bool BeginText(const Containers::IConstNamedAttributes& attributes);
    // TEXT_FIELD: a model string edited in place; the skin follows its edits.
    bool BeginTextField(const Containers::IConstNamedAttributes& attributes);
    // TEXT_EDIT_BOX: a native edit box of a model string; the skin follows its edits.
    bool BeginTextEditBox(const Containers::IConstNamedAttributes& attributes);
};

} // namespace AppEngine
} // namespace Zolva
