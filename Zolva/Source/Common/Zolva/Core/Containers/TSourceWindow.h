#pragma once

#include "Zolva/Core/Containers/SourceAccess.h"

namespace Zolva {
namespace Containers {

// The window onto a source list that the vector adapters share (TConstValueVectorAdapter, TConstVectorAdapter,
// TVectorAdapter): element i of the window is the source's element offset + i. Source is the source as the adapter
// sees it (const for the read-only ones): a list interface, a Zolva::Core::Array or a dynamic vector; it is not
// owned and must outlive the window. With count -1 the window reaches the end of the source as it is now: its count
// is the source's count less the offset (never negative). A default-constructed window is empty. Copying copies
// the window, not the source. Not synchronised.
template <class Source>
class TSourceWindow
{
public:
    TSourceWindow() : m_Offset(0), m_Count(0), m_pSource(nullptr) {}
    TSourceWindow(Source* source, int offset, int count) : m_Offset(offset), m_Count(count), m_pSource(source) {}

    void SetSource(Source* source, int offset = 0, int count = -1)
    {
        m_pSource = source;
        m_Offset = offset;
        m_Count = count;
    }
    Source* GetSource() const { return m_pSource; }
    int GetOffset() const { return m_Offset; }

protected:
    int GetWindowCount() const
    {
        if (m_Count != -1)
            return m_Count;
        if (!m_pSource)
            return 0;
        const int count = m_pSource->GetCount() - m_Offset;
        return count > 0 ? count : 0;
    }

    // Element `index` of the window, reached through the source as the adapter sees it; no range test.
    decltype(auto) GetSourceElement(int index) const { return Private::GetSourceElement(*m_pSource, m_Offset + index); }

    // The same element reached through a read-only view of the source.
    decltype(auto) GetConstSourceElement(int index) const
    {
        const Source& source = *m_pSource;
        return Private::GetSourceElement(source, m_Offset + index);
    }

private:
    int m_Offset;
    int m_Count;
    Source* m_pSource;
};

} // namespace Containers
} // namespace Zolva
