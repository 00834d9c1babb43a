/*
 * Checks commands that bind a target object to one of its member functions and run it through
 * small interfaces, with or without an argument and a result. The target belongs to the test,
 * which reads its fields after the calls to see which member ran and with what value.
 */
#include "Zolva/Core/Core/Commands/TArgCommand.h"
#include "Zolva/Core/Core/Commands/TArgReturnCommand.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Commands/TConstArgCommand.h"
#include "Zolva/Core/Core/Commands/TConstCommand.h"
#include "Zolva/Core/Core/Commands/TReturnCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Zolva::Core;

namespace {

class Base
{
public:
    virtual ~Base() {}
    virtual void Touch() { m_Log += "base;"; }
    virtual void Add(int v) { m_Sum += v; }
    void Peek() const { ++m_Peeks; }
    void PeekWith(int v) const { m_Peeks += v; }
    int Twice() { return 2 * m_Sum; }
    std::string Label(const std::string& prefix) { return prefix + std::to_string(m_Sum); }

    std::string m_Log;
    int m_Sum = 0;
    // Mutable so that const members can count their calls on a const target.
    mutable int m_Peeks = 0;
};

class Derived : public Base
{
public:
    void Touch() override { m_Log += "derived;"; }
    // The factor of 10 tells the override from the base version: Add(3) gives 30 here and 3 there.
    void Add(int v) override { m_Sum += 10 * v; }
};

} // namespace

TEST(TCommand, VirtualMemberCallsMostDerivedOverride)
{
    Derived target;
    // The pointer names Base::Touch, but a call through a pointer to a virtual member picks the
    // override of the object's real type.
    std::unique_ptr<ICommand> command(new TCommand<Base>(&target, &Base::Touch));
    command->Execute();
    command->Execute();
    EXPECT_EQ("derived;derived;", target.m_Log);

    std::unique_ptr<TIArgCommand<int>> add(new TArgCommand<Base, int>(&target, &Base::Add));
    add->Execute(3);
    EXPECT_EQ(30, target.m_Sum);
}

TEST(TCommand, ConstCommandsRunOnConstTarget)
{
    const Base target;
    TConstCommand<Base> peek(&target, &Base::Peek);
    TConstArgCommand<Base, int> peekWith(&target, &Base::PeekWith);
    ICommand& plain = peek;
    TIArgCommand<int>& withArgument = peekWith;
    plain.Execute();
    withArgument.Execute(5);
    // 1 from Peek plus 5 from PeekWith.
    EXPECT_EQ(6, target.m_Peeks);
}

TEST(TCommand, ReturnCommandsReturnTheMemberResult)
{
    Base target;
    target.m_Sum = 21;
    TReturnCommand<Base, int> twice(&target, &Base::Twice);
    TIReturnCommand<int>& asInterface = twice;
    EXPECT_EQ(42, asInterface.Execute());

    // The result type comes before the argument type.
    TArgReturnCommand<Base, std::string, const std::string&> label(&target, &Base::Label);
    TIArgReturnCommand<std::string, const std::string&>& labelInterface = label;
    EXPECT_EQ("sum=21", labelInterface.Execute("sum="));
}
