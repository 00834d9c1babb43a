#pragma once

#include "Zolva/Core/Containers/IConstVector.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/CoreUtilities/TDynamicCollection.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// The descriptors of a two-channel filter re-labelled for a mid/side adapter: in each name the first "(L)" is
// replaced by the left replacement, or, when the name has none, the first "(R)" by the right replacement; one mark
// per name at most, every other field kept. Filled once, at construction, from the source list given then. Owns
// its descriptors and the two replacement texts.
template <class Impl, class Item, class Vector = Zolva::Containers::IConstVector<Item>>
class TStereoToMidSideInfo : public Zolva::CoreUtilities::TDynamicCollection<Impl, Item, Vector>
{
public:
    TStereoToMidSideInfo(const Vector& source, const char* leftReplacement, const char* rightReplacement)
        : m_LeftReplacement(leftReplacement), m_RightReplacement(rightReplacement)
    {
        const int count = source.GetCount();
        auto& descriptors = this->m_Vector;
        descriptors.Resize(count, true);
        for (int i = 0; i < count; ++i)
        {
            descriptors[i] = source.GetItem(i);
            const Zolva::Core::CCharString name(descriptors[i].GetName());
            Zolva::Core::CCharString relabelled;
            const char* replacement = m_LeftReplacement.GetString();
            int position = name.Find("(L)");
            if (position < 0)
            {
                replacement = m_RightReplacement.GetString();
                position = name.Find("(R)");
            }
            if (position < 0)
                relabelled = name;
            else
            {
                relabelled.AssignLeft(name, position);
                relabelled.Append(replacement);
                relabelled.Append(name.GetString() + position + 3);
            }
            descriptors[i].SetName(relabelled.GetString());
        }
    }

    const char* GetLeftReplacement() const { return m_LeftReplacement.GetString(); }
    const char* GetRightReplacement() const { return m_RightReplacement.GetString(); }

private:
    Zolva::Core::CCharString m_LeftReplacement;
    Zolva::Core::CCharString m_RightReplacement;
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
