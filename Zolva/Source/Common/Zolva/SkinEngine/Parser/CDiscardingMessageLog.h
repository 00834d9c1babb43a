#pragma once

#include "Zolva/Core/Core/IMessageLog.h"

namespace Zolva {
namespace AppEngine {

// A message log that keeps nothing: the log of a reader that was given none. Counts are always 0. Any thread.
class CDiscardingMessageLog : public Zolva::Core::IMessageLog
{
public:
    void AddMessage(int type, const char* text, int level) override;
    void Clear() override;
    void RemoveMessages(int type) override;
    int GetMessageCount() const override;
    int GetMessageCount(int type) const override;
};

} // namespace AppEngine
} // namespace Zolva
