#include "Zolva/Core/Serialization/NamedAttributes/CNamedAttributesDeSerializer.h"

#include "Zolva/Core/Containers/CNamedAttributes.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/NamedAttributes/NamedAttributesList.h"
#include "Zolva/Core/Serialization/Containers/TStdContainerDeSerializer.h"

namespace Zolva {
namespace Serialization {

namespace {

// Runs the list reader on the "namedValues" level and remembers whether that level was there at all.
class CListReader : public virtual IDeSerialize
{
public:
    explicit CListReader(NamedAttributesList& list) : m_Reader(list, "item"), m_Called(false) {}

    bool DeSerialize(const IReadDataStream& stream) override
    {
        m_Called = true;
        return m_Reader.DeSerialize(stream);
    }

    bool WasCalled() const { return m_Called; }

private:
    TStdContainerDeSerializer<NamedAttributesList> m_Reader;
    bool m_Called;
};

} // namespace

bool CNamedAttributesDeSerializer::DeSerialize(const IReadDataStream& stream)
{
    if (!m_pAttributes)
        return false;
    const bool incremental = stream.IsIncremental();
    // The list is read apart from the set, so that a failed read leaves the set as it was.
    NamedAttributesList list;
    if (incremental)
        CollectSortedPairs(*m_pAttributes, list);
    CListReader reader(list);
    const bool read = stream.ReadObject("namedValues", reader);
    if (!read)
        // An incremental stream without "namedValues" means the set did not change.
        return incremental && !reader.WasCalled();
    m_pAttributes->Clear();
    for (NamedAttributesList::const_iterator it = list.begin(); it != list.end(); ++it)
        m_pAttributes->SetValue(it->GetName().GetString(), it->GetValue().GetString());
    return true;
}

} // namespace Serialization
} // namespace Zolva
