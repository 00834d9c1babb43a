/*
 * Checks a command that stores an argument beside an inner one-argument command, so that it can be
 * run through the plain ICommand interface. If the argument is handed over, the wrapper frees it
 * when it is destroyed; otherwise the caller keeps it. The wrappers live in inner blocks, so the
 * object counters and the receiver's fields can be compared once they are gone.
 */
#include "Zolva/Core/Core/Commands/TArgCommandWrapper.h"
#include "Zolva/Core/Core/Commands/TArgCommand.h"
#include "Zolva/Core/Core/Commands/TConstArgCommand.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

using namespace Zolva::Core;

namespace {

class Counted
{
public:
    // Shared with derived objects, so it has to be back at 0 once a test's objects are gone.
    static int s_Alive;
    Counted() { ++s_Alive; }
    // Virtual so that deleting through a Counted pointer also runs the derived destructor, which
    // s_Destroyed depends on.
    virtual ~Counted() { --s_Alive; }
};
int Counted::s_Alive = 0;

class DerivedCounted : public Counted
{
public:
    static int s_Destroyed;
    ~DerivedCounted() override { ++s_Destroyed; }
};
int DerivedCounted::s_Destroyed = 0;

class Receiver
{
public:
    // Null needs its own branch, because a std::string must not be assigned from a null pointer.
    void OnText(const char* text) { m_Text = text ? text : "(null)"; }
    void OnInt(int v) { m_Int = v; }
    void OnObject(Counted* object) { m_Object = object; }
    void OnReference(Counted& object) { m_Object = &object; }
    // Being const, it cannot set a field, so it reports through its argument.
    void OnFlag(bool* flag) const { *flag = true; }

    std::string m_Text;
    int m_Int = 0;
    Counted* m_Object = nullptr;
};

// The result comes from new[] and must be freed with delete[]. The extra character holds the
// terminator: "owned" takes 6.
char* NewText(const char* text)
{
    char* copy = new char[std::strlen(text) + 1];
    std::strcpy(copy, text);
    return copy;
}

} // namespace

TEST(TArgCommandWrapper, ExecuteCallsInnerWithStoredArgument)
{
    Receiver receiver;
    TArgCommandWrapper<TArgCommand<Receiver, int>> byValue(
        TArgCommand<Receiver, int>(&receiver, &Receiver::OnInt), 17, true);
    EXPECT_FALSE(byValue.IsArgumentOwned()); // values are never owned
    ICommand& command = byValue;
    command.Execute();
    EXPECT_EQ(17, receiver.m_Int);

    bool flag = false;
    TArgCommandWrapper<TConstArgCommand<Receiver, bool*>> constWrapper(&receiver, &Receiver::OnFlag, &flag);
    constWrapper.Execute();
    EXPECT_TRUE(flag);
}

// Under the address sanitizer a string freed with delete instead of delete[] is reported as a mismatch, so
// this also checks the kind of delete.
TEST(TArgCommandWrapper, OwnedStringIsFreedWithArrayDeleteUnownedIsLeftAlone)
{
    Receiver receiver;
    typedef TArgCommand<Receiver, const char*> Inner;
    char* owned = NewText("owned");
    {
        TArgCommandWrapper<Inner> wrapper(&receiver, &Receiver::OnText, owned, true);
        EXPECT_TRUE(wrapper.IsArgumentOwned());
        wrapper.Execute();
        EXPECT_EQ("owned", receiver.m_Text);
    }
    char borrowed[] = "borrowed";
    {
        TArgCommandWrapper<Inner> wrapper(&receiver, &Receiver::OnText, borrowed, false);
        wrapper.Execute();
    }
    // Only the flag 1 hands the argument over; any other value leaves it with its owner.
    for (const int flag : {0, 2, -1})
    {
        TArgCommandWrapper<Inner> wrapper(&receiver, &Receiver::OnText, borrowed, flag);
        EXPECT_FALSE(wrapper.IsArgumentOwned()) << flag;
    }
    EXPECT_STREQ("borrowed", borrowed);
    // Left from the Execute call before the loop; the wrappers inside the loop are never run.
    EXPECT_EQ("borrowed", receiver.m_Text);
}

TEST(TArgCommandWrapper, OwnedObjectIsDestroyedThroughVirtualDestructor)
{
    Receiver receiver;
    // The counter is static, so it is reset to count this test's objects alone.
    DerivedCounted::s_Destroyed = 0;
    {
        TArgCommandWrapper<TArgCommand<Receiver, Counted*>> owned(&receiver, &Receiver::OnObject,
                                                                  new DerivedCounted, true);
        // Ownership works for a reference argument too: the wrapper deletes the object it refers
        // to.
        TArgCommandWrapper<TArgCommand<Receiver, Counted&>> ownedReference(&receiver, &Receiver::OnReference,
                                                                           *new Counted, true);
        EXPECT_EQ(2, Counted::s_Alive);
        ownedReference.Execute();
        // Must be compared inside the block, as the object is gone once the wrapper ends.
        EXPECT_EQ(&ownedReference.GetArgument(), receiver.m_Object);
    }
    EXPECT_EQ(0, Counted::s_Alive);
    // One of the two objects was derived; 0 would mean that its own destructor had been missed.
    EXPECT_EQ(1, DerivedCounted::s_Destroyed);

    Counted kept;
    {
        TArgCommandWrapper<TArgCommand<Receiver, Counted*>> borrowed(&receiver, &Receiver::OnObject, &kept, false);
        borrowed.Execute();
    }
    EXPECT_EQ(1, Counted::s_Alive);
    EXPECT_EQ(&kept, receiver.m_Object);
}
