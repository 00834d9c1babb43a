#pragma once

#include "Zolva/Core/Containers/IConstVector.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/CoreUtilities/TDynamicCollection.h"

#include <initializer_list>

namespace Zolva {
namespace Audio {
namespace DSP {

// The descriptors of a one-channel filter shown twice, for a filter pair: the descriptors of the range
// [first, last] appear first with " (L)" appended to their names, then again with " (R)"; those outside the range
// stay once, unchanged, before and after. Every other field of a descriptor is kept. Filled once, at construction,
// from the source list given then; later changes of the source are not seen. Owns its descriptors by value.
template <class Impl, class Item, class Vector = Zolva::Containers::IConstVector<Item>>
class TMonoToStereoInfo : public Zolva::CoreUtilities::TDynamicCollection<Impl, Item, Vector>
{
public:
    // `last` -1 means the source's last descriptor.
    explicit TMonoToStereoInfo(const Vector& source, int first = 0, int last = -1) : m_First(first), m_Last(last)
    {
        const int count = source.GetCount();
        if (first < 0)
            first = 0;
        if (first > count)
            first = count;
        if (last < 0 || last >= count)
            last = count - 1;
        if (last < first - 1)
            last = first - 1;
        const int doubled = last - first + 1;
        auto& descriptors = this->m_Vector;
        descriptors.Resize(count + doubled, true);
        int target = 0;
        for (int i = 0; i < first; ++i)
            descriptors[target++] = source.GetItem(i);
        for (const char* suffix : {" (L)", " (R)"})
            for (int i = first; i <= last; ++i)
            {
                Zolva::Core::CCharString name(source.GetItem(i).GetName());
                name.Append(suffix);
                descriptors[target] = source.GetItem(i);
                descriptors[target++].SetName(name.GetString());
            }
        for (int i = last + 1; i < count; ++i)
            descriptors[target++] = source.GetItem(i);
    }

    int GetFirst() const { return m_First; }
    int GetLast() const { return m_Last; }

private:
    int m_First;
    int m_Last;
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
