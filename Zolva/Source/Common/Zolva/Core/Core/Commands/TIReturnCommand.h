#pragma once

namespace Zolva {
namespace Core {

// A command that returns a result of type R.
template <class R>
class TIReturnCommand
{
public:
    virtual R Execute() = 0;
    virtual ~TIReturnCommand() {}
};

} // namespace Core
} // namespace Zolva
