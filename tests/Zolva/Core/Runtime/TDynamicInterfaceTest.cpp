/*
 * Checks how an interface that knows nothing of dynamic objects is stored in a CDynamicObject
 * under an id and found again with its own type. AddTo puts the pointer in and is told whether the
 * object owns it; Find asks the object for the id and gives the interface back only if the member
 * really is of that interface. Find must also work on an object that answers GetObject with
 * itself. Deletions are counted through an int shared by the counters, which shows who frees what
 * and when.
 */
#include "Zolva/Core/Runtime/TDynamicInterface.h"

#include "Zolva/Core/Runtime/CDynamicObject.h"

#include <gtest/gtest.h>

#include <cstring>

using Zolva::Runtime::CDynamicObject;
using Zolva::Runtime::IDynamicObject;
using Zolva::Runtime::TDynamicInterface;

namespace {

constexpr const char* kRuntimeTestCounterId = "{EE000000-0000-4000-8000-000000000001}";
constexpr const char* kRuntimeTestOtherId = "{EE000000-0000-4000-8000-000000000002}";

class IRuntimeTestCounter
{
public:
    virtual int Next() = 0;
    virtual ~IRuntimeTestCounter() {}
};

class IRuntimeTestOther
{
public:
    virtual ~IRuntimeTestOther() {}
};

class CRuntimeTestCounter : public IRuntimeTestCounter
{
public:
    // The int is borrowed and must outlive the counter, because the destructor writes to it. Null
    // switches the counting off.
    explicit CRuntimeTestCounter(int* deletions = nullptr) : m_pDeletions(deletions) {}
    ~CRuntimeTestCounter() override
    {
        if (m_pDeletions)
            ++*m_pDeletions;
    }
    int Next() override { return ++m_Value; }

private:
    int* m_pDeletions;
    int m_Value = 0;
};

// An object that is itself dynamic and answers the counter id with itself.
class CDynamicRuntimeTestCounter : public virtual IDynamicObject, public CRuntimeTestCounter
{
public:
    // Returning this converts to the IDynamicObject base, so a caller has to cast across to reach
    // the counter interface.
    IDynamicObject* GetObject(const char* id) override { return IsCounter(id) ? this : nullptr; }
    const IDynamicObject* GetObject(const char* id) const override { return IsCounter(id) ? this : nullptr; }

private:
    // Null is tested first because strcmp must not be given a null pointer.
    static bool IsCounter(const char* id) { return id && std::strcmp(id, kRuntimeTestCounterId) == 0; }
};

TEST(TDynamicInterface, HeldInterface_IsFoundUnderItsIdOnly)
{
    CRuntimeTestCounter counter;
    CDynamicObject object;
    // The last argument is false because counter lives on the stack and must not be deleted by the
    // object.
    ASSERT_TRUE(TDynamicInterface<IRuntimeTestCounter>::AddTo(object, kRuntimeTestCounterId, &counter, false));
    const CDynamicObject& constObject = object;

    EXPECT_EQ(&counter, TDynamicInterface<IRuntimeTestCounter>::Find(object, kRuntimeTestCounterId));
    EXPECT_EQ(&counter, TDynamicInterface<IRuntimeTestCounter>::Find(constObject, kRuntimeTestCounterId));
    EXPECT_EQ(nullptr, TDynamicInterface<IRuntimeTestCounter>::Find(object, kRuntimeTestOtherId));
    EXPECT_EQ(nullptr, TDynamicInterface<IRuntimeTestCounter>::Find(object, nullptr));
    // The member has no members of its own.
    EXPECT_EQ(nullptr, object.GetObject(kRuntimeTestCounterId)->GetObject(kRuntimeTestCounterId));
}

TEST(TDynamicInterface, MemberOfAnotherInterfaceUnderTheId_IsNotTakenForIt)
{
    CRuntimeTestCounter counter;
    CDynamicObject object;
    // The id is present but holds a counter. Asking for it as IRuntimeTestOther must give null,
    // since a blind cast would return a pointer of the wrong type.
    ASSERT_TRUE(TDynamicInterface<IRuntimeTestCounter>::AddTo(object, kRuntimeTestOtherId, &counter, false));
    EXPECT_EQ(nullptr, TDynamicInterface<IRuntimeTestOther>::Find(object, kRuntimeTestOtherId));
}

TEST(TDynamicInterface, ObjectThatAnswersWithItself_IsFoundToo)
{
    CDynamicRuntimeTestCounter counter;
    // The cast picks the address of the counter base, which is what Find returns and which may
    // differ from the address of the IDynamicObject base.
    EXPECT_EQ(static_cast<IRuntimeTestCounter*>(&counter),
              TDynamicInterface<IRuntimeTestCounter>::Find(counter, kRuntimeTestCounterId));
    EXPECT_EQ(nullptr, TDynamicInterface<IRuntimeTestCounter>::Find(counter, kRuntimeTestOtherId));
}

TEST(TDynamicInterface, Ownership_DeletesOnlyAnOwnedInterfaceAndARefusedOne)
{
    // Declared before kept, so it is still alive when the destructor of kept increments it after
    // the last check.
    int deletions = 0;
    CRuntimeTestCounter kept(&deletions);
    {
        CDynamicObject object;
        ASSERT_TRUE(TDynamicInterface<IRuntimeTestCounter>::AddTo(object, kRuntimeTestCounterId,
                                                                  new CRuntimeTestCounter(&deletions), true));
        ASSERT_TRUE(TDynamicInterface<IRuntimeTestCounter>::AddTo(object, kRuntimeTestOtherId, &kept, false));
        // The id is already taken, so the add is refused and the new counter is deleted at once,
        // raising deletions from 0 to 1. The caller must not touch an owned pointer after a
        // refusal.
        EXPECT_FALSE(TDynamicInterface<IRuntimeTestCounter>::AddTo(object, kRuntimeTestCounterId,
                                                                   new CRuntimeTestCounter(&deletions), true));
        EXPECT_EQ(1, deletions);
        EXPECT_FALSE(TDynamicInterface<IRuntimeTestCounter>::AddTo(object, "{null}", nullptr, true));
    }
    // Leaving the scope deletes the owned counter, from 1 to 2. Had kept been deleted as well, the
    // result would be 3.
    EXPECT_EQ(2, deletions);
}

} // namespace
