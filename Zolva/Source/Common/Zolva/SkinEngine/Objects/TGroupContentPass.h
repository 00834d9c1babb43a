#pragma once

#include "Zolva/DataModel/IConstObjectsGroup.h"

namespace Zolva {
namespace AppEngine {

// One pass over the content of an objects group on this thread, for the kind of pass Tag (reading or writing),
// kept on a chain of the passes of that kind that are running, innermost first, for as long as the object lives
// (on the stack). A pass over a group that is already in the chain is nested (a group that holds itself, directly
// or through other groups) and joins nothing: its caller stops there. Each thread has its own chain; nothing locks.
template <class Tag>
class TGroupContentPass
{
public:
    explicit TGroupContentPass(const DataModel::IConstObjectsGroup& group)
        : m_pGroup(&group), m_pOuter(s_pInnermost), m_Nested(false)
    {
        for (const TGroupContentPass* pass = s_pInnermost; pass; pass = pass->m_pOuter)
            if (pass->m_pGroup == m_pGroup)
                m_Nested = true;
        if (!m_Nested)
            s_pInnermost = this;
    }
    ~TGroupContentPass()
    {
        if (!m_Nested)
            s_pInnermost = m_pOuter;
    }
    TGroupContentPass(const TGroupContentPass&) = delete;
    TGroupContentPass& operator=(const TGroupContentPass&) = delete;

    // True when the group was already being passed over on this thread.
    bool IsNested() const { return m_Nested; }

private:
    static thread_local const TGroupContentPass* s_pInnermost;

    const DataModel::IConstObjectsGroup* m_pGroup;
    const TGroupContentPass* m_pOuter;
    bool m_Nested;
};

template <class Tag>
thread_local const TGroupContentPass<Tag>* TGroupContentPass<Tag>::s_pInnermost = nullptr;

} // namespace AppEngine
} // namespace Zolva
