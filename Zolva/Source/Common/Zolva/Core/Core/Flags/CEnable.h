#pragma once

#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Flags/IEnable.h"

namespace Zolva {
namespace Core {

// An enabled flag with its change event: SetEnabled notifies the listeners only when the flag changes. Belongs
// to one thread.
class CEnable : public virtual IEnable
{
public:
    explicit CEnable(bool enabled = true);
    ~CEnable() override;

    CEnable(const CEnable&) = delete;
    CEnable& operator=(const CEnable&) = delete;

    bool IsEnabled() const override;
    IEventProvider& GetEnabledChangedEvent() override;
    void SetEnabled(bool enabled) override;

private:
    bool m_Enabled;
    CEventProvider m_Provider;
};

} // namespace Core
} // namespace Zolva
