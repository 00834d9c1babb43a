#pragma once

#include "Zolva/Core/Containers/IVector.h"
#include "Zolva/Core/Containers/SourceAccess.h"
#include "Zolva/Core/Core/Values/TIdentityConverter.h"

namespace Zolva {
namespace Containers {

// A writable window onto another list: element i is the source's element offset + i (of type E) seen as Item
// through the Converter. The source is a list interface, a Zolva::Core::Array or a dynamic vector; it is not
// owned and must outlive the adapter. With count -1 the window reaches the end of the source as it is now: its
// count is the source's count less the offset (never negative). A default-constructed adapter is empty. Not
// synchronised.
template <class E, class Item, class Source = IVector<E>, class Converter = Zolva::Core::TIdentityConverter>
class TVectorAdapter : public virtual IVector<Item>
{
public:
    TVectorAdapter() : m_Offset(0), m_Count(0), m_pSource(nullptr) {}
    explicit TVectorAdapter(Source* source, int offset = 0, int count = -1)
        : m_Offset(offset), m_Count(count), m_pSource(source)
    {
    }

    void SetSource(Source* source, int offset = 0, int count = -1)
    {
        m_pSource = source;
        m_Offset = offset;
        m_Count = count;
    }
    Source* GetSource() const { return m_pSource; }
    int GetOffset() const { return m_Offset; }

    int GetCount() const override
    {
        if (m_Count != -1)
            return m_Count;
        if (!m_pSource)
            return 0;
        const int count = m_pSource->GetCount() - m_Offset;
        return count > 0 ? count : 0;
    }

    const Item& GetItem(int index) const override
    {
        const Source& source = *m_pSource;
        return Converter::template Convert<const Item&>(Private::GetSourceElement(source, m_Offset + index));
    }

    Item& GetItem(int index) override
    {
        return Converter::template Convert<Item&>(Private::GetSourceElement(*m_pSource, m_Offset + index));
    }

private:
    int m_Offset;
    int m_Count;
    Source* m_pSource;
};

} // namespace Containers
} // namespace Zolva
