/*
 * Checks that a scope guard locks when it is created and unlocks when its block is left, whichever
 * return is taken. One test records the calls in a string, the other asks a second thread whether
 * it can take the lock.
 */
#include "Zolva/Core/Core/CAutoLock.h"
#include "Zolva/Core/System/CCriticalSection.h"
#include "Zolva/Core/System/LockProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

using Zolva::Core::CAutoLock;
using Zolva::Core::ILock;
using ZolvaTest::TryLockOnOtherThread;

namespace {

// Records the calls it receives, in order.
class CRecordingLock : public virtual ILock
{
public:
    void Lock() override { m_Calls += "L"; }
    void Unlock() override { m_Calls += "U"; }

    std::string m_Calls;
};

// Each stage adds a w while the lock is held, so path 1 gives LwwU; the U comes from the guard's
// destructor on return.
int GuardedWork(CRecordingLock& lock, int path)
{
    CAutoLock guard(lock);
    lock.m_Calls += "w";
    if (path == 0)
        return 0;
    lock.m_Calls += "w";
    if (path == 1)
        return 1;
    lock.m_Calls += "w";
    return 2;
}

} // namespace

TEST(CAutoLock, EveryPathOutOfTheBlockUnlocksOnce)
{
    const struct
    {
        int path;
        const char* calls;
    } cases[] = {{0, "LwU"}, {1, "LwwU"}, {2, "LwwwU"}};
    for (const auto& c : cases)
    {
        CRecordingLock lock;
        EXPECT_EQ(c.path, GuardedWork(lock, c.path));
        EXPECT_EQ(c.calls, lock.m_Calls) << "path " << c.path;
    }
}

TEST(CAutoLock, HoldsACriticalSectionForTheBlock)
{
    Zolva::System::CCriticalSection section;
    {
        CAutoLock outer(section);
        {
            CAutoLock inner(section); // recursive: the same thread takes it again
            EXPECT_FALSE(TryLockOnOtherThread(section));
        }
        // The inner guard undid one of two locks, so the section is still held.
        EXPECT_FALSE(TryLockOnOtherThread(section));
    }
    EXPECT_TRUE(TryLockOnOtherThread(section));
}
