#pragma once

namespace Zolva {
namespace Core {

// A command that takes one argument of type A and returns a result of type R.
template <class R, class A>
class TIArgReturnCommand
{
public:
    virtual R Execute(A argument) = 0;
    virtual ~TIArgReturnCommand() {}
};

} // namespace Core
} // namespace Zolva
