#include "Zolva/DataModel/CProxyPostRelay.h"

#include "Zolva/Core/Core/CAutoLock.h"

namespace Zolva {
namespace DataModel {

// What the invoker holds: a share of the revocation flag and the target, run only while not revoked.
class CProxyPostRelay::CPostedCommand : public Core::ICommand
{
public:
    CPostedCommand(const std::shared_ptr<SShared>& shared, Core::ICommand& target)
        : m_pShared(shared), m_pTarget(&target)
    {
    }

    void Execute() override
    {
        Core::CAutoLock lock(m_pShared->m_Lock);
        if (!m_pShared->m_Revoked)
            m_pTarget->Execute();
    }

private:
    std::shared_ptr<SShared> m_pShared;
    Core::ICommand* m_pTarget;
};

CProxyPostRelay::CProxyPostRelay() : m_pShared(std::make_shared<SShared>())
{
}

CProxyPostRelay::~CProxyPostRelay()
{
    Revoke();
}

bool CProxyPostRelay::Post(System::IThreadInvoker& invoker, Core::ICommand& target)
{
    // No lock here: the source's side, which posts, never waits for the proxy's thread. A command posted after
    // Revoke finds the flag set when it runs.
    return invoker.Post(new CPostedCommand(m_pShared, target), true);
}

void CProxyPostRelay::Revoke()
{
    Core::CAutoLock lock(m_pShared->m_Lock);
    m_pShared->m_Revoked = true;
}

bool CProxyPostRelay::IsRevoked() const
{
    Core::CAutoLock lock(m_pShared->m_Lock);
    return m_pShared->m_Revoked;
}

} // namespace DataModel
} // namespace Zolva
