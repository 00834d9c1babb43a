#pragma once

namespace Zolva {
namespace Core {

// A command that takes one argument.
template <class A>
class TIArgCommand
{
public:
    virtual void Execute(A argument) = 0;
    virtual ~TIArgCommand() {}
};

} // namespace Core
} // namespace Zolva
