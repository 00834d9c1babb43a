#include "Zolva/Core/System/CPostRelay.h"

#include "Zolva/Core/Core/CAutoLock.h"

namespace Zolva {
namespace System {

// What the invoker holds: a share of the revocation flag and the target, run only while not revoked.
class CPostRelay::CPostedCommand : public Core::ICommand
{
public:
    CPostedCommand(const std::shared_ptr<SShared>& shared, Core::ICommand& target)
        : m_pShared(shared), m_pTarget(&target)
    {
    }

    void Execute() override
    {
        Core::CAutoLock lock(m_pShared->m_Lock);
        if (!m_pShared->m_Revoked.load())
            m_pTarget->Execute();
    }

private:
    std::shared_ptr<SShared> m_pShared;
    Core::ICommand* m_pTarget;
};

CPostRelay::CPostRelay() : m_pShared(std::make_shared<SShared>())
{
}

CPostRelay::~CPostRelay()
{
    Revoke();
}

bool CPostRelay::Post(IThreadInvoker& invoker, Core::ICommand& target)
{
    // No lock here: the posting side never waits for the thread that runs posted commands. A command posted after
    // Revoke finds the flag set when it runs.
    return invoker.Post(new CPostedCommand(m_pShared, target), true);
}

void CPostRelay::Revoke()
{
    Core::CAutoLock lock(m_pShared->m_Lock);
    m_pShared->m_Revoked.store(true);
}

bool CPostRelay::IsRevoked() const
{
    return m_pShared->m_Revoked.load();
}

} // namespace System
} // namespace Zolva
