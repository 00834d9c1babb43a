#pragma once

#include "Zolva/Audio/Plugin/Model/CGlobalModelAutoLoadSaveUtility.h"
#include "Zolva/Core/Core/Commands/ICommand.h"

#include <memory>

namespace Zolva {
namespace Audio {
namespace Plugin {

// The save that a global model's auto load and save object posts to its model's thread: saves through the
// object while the shared pointer still names it (the object clears it when it goes), else does nothing. Posted
// owned; runs on the model's thread.
class CGlobalModelSaveRequest : public Core::ICommand
{
public:
    explicit CGlobalModelSaveRequest(const std::shared_ptr<CGlobalModelAutoLoadSaveUtility*>& target)
        : m_pTarget(target)
    {
    }

    void Execute() override
    {
        if (CGlobalModelAutoLoadSaveUtility* target = *m_pTarget)
            target->Save();
    }

private:
    std::shared_ptr<CGlobalModelAutoLoadSaveUtility*> m_pTarget;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
