#include "Zolva/Core/Runtime/TDynamicInterface.h"

#include "Zolva/Core/Runtime/CDynamicObject.h"

#include <gtest/gtest.h>

#include <cstring>

using Zolva::Runtime::CDynamicObject;
using Zolva::Runtime::IDynamicObject;
using Zolva::Runtime::TDynamicInterface;

namespace {

constexpr const char* kCounterId = "{EE000000-0000-4000-8000-000000000001}";
constexpr const char* kOtherId = "{EE000000-0000-4000-8000-000000000002}";

class ICounter
{
public:
    virtual int Next() = 0;
    virtual ~ICounter() {}
};

class IOther
{
public:
    virtual ~IOther() {}
};

class CCounter : public ICounter
{
public:
    explicit CCounter(int* deletions = nullptr) : m_pDeletions(deletions) {}
    ~CCounter() override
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
class CDynamicCounter : public virtual IDynamicObject, public CCounter
{
public:
    IDynamicObject* GetObject(const char* id) override { return IsCounter(id) ? this : nullptr; }
    const IDynamicObject* GetObject(const char* id) const override { return IsCounter(id) ? this : nullptr; }

private:
    static bool IsCounter(const char* id) { return id && std::strcmp(id, kCounterId) == 0; }
};

TEST(TDynamicInterface, HeldInterface_IsFoundUnderItsIdOnly)
{
    CCounter counter;
    CDynamicObject object;
    ASSERT_TRUE(TDynamicInterface<ICounter>::AddTo(object, kCounterId, &counter, false));
    const CDynamicObject& constObject = object;

    EXPECT_EQ(&counter, TDynamicInterface<ICounter>::Find(object, kCounterId));
    EXPECT_EQ(&counter, TDynamicInterface<ICounter>::Find(constObject, kCounterId));
    EXPECT_EQ(nullptr, TDynamicInterface<ICounter>::Find(object, kOtherId));
    EXPECT_EQ(nullptr, TDynamicInterface<ICounter>::Find(object, nullptr));
    // The member has no members of its own.
    EXPECT_EQ(nullptr, object.GetObject(kCounterId)->GetObject(kCounterId));
}

TEST(TDynamicInterface, MemberOfAnotherInterfaceUnderTheId_IsNotTakenForIt)
{
    CCounter counter;
    CDynamicObject object;
    ASSERT_TRUE(TDynamicInterface<ICounter>::AddTo(object, kOtherId, &counter, false));
    EXPECT_EQ(nullptr, TDynamicInterface<IOther>::Find(object, kOtherId));
}

TEST(TDynamicInterface, ObjectThatAnswersWithItself_IsFoundToo)
{
    CDynamicCounter counter;
    EXPECT_EQ(static_cast<ICounter*>(&counter), TDynamicInterface<ICounter>::Find(counter, kCounterId));
    EXPECT_EQ(nullptr, TDynamicInterface<ICounter>::Find(counter, kOtherId));
}

TEST(TDynamicInterface, Ownership_DeletesOnlyAnOwnedInterfaceAndARefusedOne)
{
    int deletions = 0;
    CCounter kept(&deletions);
    {
        CDynamicObject object;
        ASSERT_TRUE(TDynamicInterface<ICounter>::AddTo(object, kCounterId, new CCounter(&deletions), true));
        ASSERT_TRUE(TDynamicInterface<ICounter>::AddTo(object, kOtherId, &kept, false));
        EXPECT_FALSE(TDynamicInterface<ICounter>::AddTo(object, kCounterId, new CCounter(&deletions), true));
        EXPECT_EQ(1, deletions);
        EXPECT_FALSE(TDynamicInterface<ICounter>::AddTo(object, "{null}", nullptr, true));
    }
    EXPECT_EQ(2, deletions);
}

} // namespace
