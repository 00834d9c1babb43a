#include "Zolva/DataModel/Objects/Actions/CActionRunState.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

CActionRunState::CActionRunState() : m_Depth(0), m_pDestroyed(nullptr)
{
}

CActionRunState::~CActionRunState()
{
    if (m_pDestroyed)
        *m_pDestroyed = true;
}

bool CActionRunState::Run(Core::ICommand& command)
{
    bool destroyed = false;
    bool* const outer = m_pDestroyed;
    m_pDestroyed = &destroyed;
    // Each step may destroy this state; the flag tells, and the outer run learns it in turn.
    const auto gone = [&] {
        if (!destroyed)
            return false;
        if (outer)
            *outer = true;
        return true;
    };

    if (m_Depth++ == 0)
        m_RunningChangedEvent.Notify();
    if (gone())
        return false;
    command.Execute();
    if (gone())
        return false;
    if (--m_Depth == 0)
    {
        m_RunningChangedEvent.Notify();
        if (gone())
            return false;
    }
    m_pDestroyed = outer;
    return true;
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
