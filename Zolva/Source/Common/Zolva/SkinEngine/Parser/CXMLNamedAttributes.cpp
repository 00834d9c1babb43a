/*
 * Turns the XML reader's UTF-16 attributes into a UTF-8 set that is refilled element after
 * element. SetAll first writes the list over what is held and then removes names left from an
 * earlier fill, so recurring entries stay in place.
 */
#include "Zolva/SkinEngine/Parser/CXMLNamedAttributes.h"

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Containers/IConstValueIterator.h"
#include "Zolva/SkinEngine/Parser/XMLText.h"

#include <xercesc/sax2/Attributes.hpp>

#include <cstring>
#include <memory>

namespace Zolva {
namespace AppEngine {

void CXMLNamedAttributes::SetValue(const XMLCh* name, const XMLCh* value)
{
    Zolva::Core::CCharString nameText;
    Zolva::Core::CCharString valueText;
    TranscodeToUTF8(name, nameText);
    TranscodeToUTF8(value, valueText);
    SetValue(nameText.GetString(), valueText.GetString());
}

bool CXMLNamedAttributes::SetAll(const xercesc::Attributes& list, char marker)
{
    const int count = static_cast<int>(list.getLength());
    // Grows only: entries past count can hold names of a longer earlier list, so the loops below
    // stop at count, not at the vector's size.
    if (static_cast<int>(m_Names.size()) < count)
        m_Names.resize(count);
    bool marked = false;
    int stored = 0;
    for (int i = 0; i < count; ++i)
    {
        TranscodeToUTF8(list.getQName(i), m_Names[i]);
        TranscodeToUTF8(list.getValue(i), m_Value);
        marked = marked || std::memchr(m_Value.GetString(), marker, m_Value.GetLength()) != nullptr;
        if (!m_Names[i].IsEmpty())
        {
            SetValue(m_Names[i].GetString(), m_Value.GetString());
            ++stored;
        }
    }
    // With a, b, c held and a, d listed, the set now counts 4 against 2 stored, so b and c must
    // go.
    if (GetCount() > stored)
    {
        // Names of an earlier fill that this list lacks.
        std::vector<Zolva::Core::CCharString> stale;
        const std::unique_ptr<Zolva::Containers::IConstValueIterator<const char*>> names(CreateNamesIterator());
        for (names->MoveToFirst(); !names->IsAtEnd(); names->MoveToNext())
        {
            bool listed = false;
            for (int i = 0; i < count && !listed; ++i)
                listed = m_Names[i] == names->GetCurrent();
            // Copied and removed after the walk, since removal changes the set being iterated.
            if (!listed)
                stale.push_back(names->GetCurrent());
        }
        for (const Zolva::Core::CCharString& name : stale)
            RemoveValue(name.GetString());
    }
    return marked;
}

} // namespace AppEngine
} // namespace Zolva
