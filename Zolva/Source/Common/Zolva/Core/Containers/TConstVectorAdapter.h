#pragma once

#include "Zolva/Core/Containers/IConstVector.h"
#include "Zolva/Core/Containers/TSourceWindow.h"
#include "Zolva/Core/Core/Values/TIdentityConverter.h"

namespace Zolva {
namespace Containers {

// A read-only window onto another list: element i is the source's element offset + i (of type E) seen as
// Item through the Converter. The source is a list interface, a Zolva::Core::Array or a dynamic vector; it is
// not owned and must outlive the adapter. With count -1 the window reaches the end of the source as it is
// now: its count is the source's count less the offset (never negative). A default-constructed adapter is
// empty. Not synchronised.
template <class E, class Item, class Source = IConstVector<E>, class Converter = Zolva::Core::TIdentityConverter>
class TConstVectorAdapter
    : public virtual IConstVector<Item>, public TSourceWindow<const Source>
{
    typedef TSourceWindow<const Source> Window;

public:
    TConstVectorAdapter() {}
    explicit TConstVectorAdapter(const Source* source, int offset = 0, int count = -1)
        : Window(source, offset, count)
    {
    }

    int GetCount() const override { return this->GetWindowCount(); }

    const Item& GetItem(int index) const override
    {
        return Converter::template Convert<const Item&>(this->GetSourceElement(index));
    }
};

} // namespace Containers
} // namespace Zolva
