#pragma once

#include "Zolva/Core/Containers/IConstValueVector.h"
#include "Zolva/Core/Containers/SourceAccess.h"
#include "Zolva/Core/Core/Values/TValueIdentityConverter.h"

namespace Zolva {
namespace Containers {

// A read-only window onto a list of values: value i is the source's element offset + i converted to T by the
// Converter. The source is a list interface, a Zolva::Core::Array or a dynamic vector; it is not owned and must
// outlive the adapter. With count -1 the window reaches the end of the source as it is now: its count is the
// source's count less the offset (never negative). A default-constructed adapter is empty. Copying copies the
// window, not the source. Not synchronised.
template <class T, class Source = IConstValueVector<T>, class Converter = Zolva::Core::TValueIdentityConverter>
class TConstValueVectorAdapter : public virtual IConstValueVector<T>
{
public:
    TConstValueVectorAdapter() : m_Offset(0), m_Count(0), m_pSource(nullptr) {}
    explicit TConstValueVectorAdapter(const Source* source, int offset = 0, int count = -1)
        : m_Offset(offset), m_Count(count), m_pSource(source)
    {
    }

    void SetSource(const Source* source, int offset = 0, int count = -1)
    {
        m_pSource = source;
        m_Offset = offset;
        m_Count = count;
    }
    const Source* GetSource() const { return m_pSource; }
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

    T GetValue(int index) const override
    {
        return Converter::template Convert<T>(Private::GetSourceElement(*m_pSource, m_Offset + index));
    }

private:
    int m_Offset;
    int m_Count;
    const Source* m_pSource;
};

} // namespace Containers
} // namespace Zolva
