/*
 * Carries the instance state between the internals and a host's XML text by way of a document held
 * in memory. Build lets the internals fill the document and then prints it; Restore checks the
 * text and its root before the internals see anything.
 */
#include "Zolva/Audio/Plugin/State/CStateRecord.h"

#include "Zolva/Audio/Plugin/Internals/CAudioPluginInternalsBase.h"
#include "Zolva/Core/Serialization/Xml/CXmlDataObject.h"

#include <cstring>

namespace Zolva {
namespace Audio {
namespace Plugin {

const char* const CStateRecord::kRootName = "Preset";

bool CStateRecord::Build(const CAudioPluginInternalsBase& internals, Core::CCharString& text)
{
    // Emptied first, so that each early return leaves no text of an earlier call behind.
    text.Clear();
    if (!internals.GetSettings().saveState)
        return false;
    Serialization::CXmlDataObject document(kRootName, Serialization::CXmlDataObject::ModeAttributes);
    if (!internals.SerializeIfEnabled(document))
        return false;
    char* printed = nullptr;
    if (!document.SaveToString(&printed) || !printed)
        return false;
    text.Attach(printed);
    return true;
}

bool CStateRecord::Restore(CAudioPluginInternalsBase& internals, const char* text, size_t length,
                           Core::CCharString* why)
{
    if (why)
        why->Clear();
    Serialization::CXmlDataObject document(kRootName, Serialization::CXmlDataObject::ModeAttributes);
    const char* root = nullptr;
    // A null text never reaches Parse; the reason then reads "its text is not an XML document (no
    // text)".
    if (!text || !document.Parse(text, length))
    {
        // The reader's own reason (its error, line and detail) says what is wrong with the text.
        if (why)
        {
            why->Assign("its text is not an XML document (");
            why->Append(text ? document.GetLoadError() : "no text");
            why->Append(")");
        }
        return false;
    }
    // The name may be null, hence the test ahead of strcmp. The comparison is case-sensitive: a
    // root "preset" is refused.
    if (!(root = document.GetElementName()) || std::strcmp(root, kRootName) != 0)
    {
        if (why)
            why->Assign("its root element is not \"Preset\"");
        return false;
    }
    return internals.DeSerializeState(document);
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
