#pragma once

#include "Zolva/Core/Containers/IConstValueVector.h"
#include "Zolva/Core/Containers/TSourceWindow.h"
#include "Zolva/Core/Core/Values/TValueIdentityConverter.h"

namespace Zolva {
namespace Containers {

// A read-only window onto a list of values: value i is the source's element offset + i converted to T by the
// Converter. The source is a list interface, a Zolva::Core::Array or a dynamic vector; it is not owned and must
// outlive the adapter. With count -1 the window reaches the end of the source as it is now: its count is the
// source's count less the offset (never negative). A default-constructed adapter is empty. Copying copies the
// window, not the source. Not synchronised.
template <class T, class Source = IConstValueVector<T>, class Converter = Zolva::Core::TValueIdentityConverter>
class TConstValueVectorAdapter
    : public virtual IConstValueVector<T>, public TSourceWindow<const Source>
{
    typedef TSourceWindow<const Source> Window;

public:
    TConstValueVectorAdapter() {}
    explicit TConstValueVectorAdapter(const Source* source, int offset = 0, int count = -1)
        : Window(source, offset, count)
    {
    }

    int GetCount() const override { return this->GetWindowCount(); }

    T GetValue(int index) const override
    {
        return Converter::template Convert<T>(this->GetSourceElement(index));
    }
};

} // namespace Containers
} // namespace Zolva
