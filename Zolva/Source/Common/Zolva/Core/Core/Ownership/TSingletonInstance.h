#pragma once

namespace Zolva {
namespace Core {

// One object of type T shared by every holder of the process: the first holder that asks for it creates it
// (CreateInstance), the last counted holder to go deletes it, so a holder made afterwards gets a new one. The
// user count and the instance pointer are process-wide per T and guarded by one Lock per T (a recursive lock
// with Lock() and Unlock()), so holders may be made, asked and destroyed on any thread.
//
// A holder counts once, from its first GetInstance to its destruction, however often it asks. The counted flag is
// the holder's own and is read and written only by its owner's calls (one thread at a time). The instance is
// deleted by the thread that destroys the last counted holder; T's destructor must not need that holder.
template <class T, class Lock>
class TSingletonInstance
{
public:
    TSingletonInstance() : m_Counted(false) {}
    // Releases the count of this holder; the last one deletes the instance.
    virtual ~TSingletonInstance()
    {
        if (!m_Counted)
            return;
        m_Counted = false;
        SShared& shared = GetShared();
        T* last = nullptr;
        shared.m_Lock.Lock();
        if (--shared.m_Users == 0)
        {
            last = shared.m_pInstance;
            shared.m_pInstance = nullptr;
        }
        // Deleted under the lock: a holder made meanwhile on another thread waits and then creates a new one.
        delete last;
        shared.m_Lock.Unlock();
    }

    TSingletonInstance(const TSingletonInstance&) = delete;
    TSingletonInstance& operator=(const TSingletonInstance&) = delete;

    // Counts this holder (once) and answers the shared instance, created when this is its first user. Null when
    // CreateInstance gave none.
    T* GetInstance()
    {
        SShared& shared = GetShared();
        shared.m_Lock.Lock();
        if (!m_Counted)
        {
            m_Counted = true;
            if (shared.m_Users++ == 0)
                shared.m_pInstance = CreateInstance();
        }
        T* instance = shared.m_pInstance;
        shared.m_Lock.Unlock();
        return instance;
    }

    // Whether this holder counts among the users.
    bool IsCounted() const { return m_Counted; }

    // The process-wide state, for diagnostics and tests: the number of counted holders, and the instance (null
    // when there is none). Either may change as soon as the lock is released.
    static int GetUserCount()
    {
        SShared& shared = GetShared();
        shared.m_Lock.Lock();
        const int users = shared.m_Users;
        shared.m_Lock.Unlock();
        return users;
    }
    static T* PeekInstance()
    {
        SShared& shared = GetShared();
        shared.m_Lock.Lock();
        T* instance = shared.m_pInstance;
        shared.m_Lock.Unlock();
        return instance;
    }

protected:
    // Makes the instance for the first user; called under the lock. The default creates T with new.
    virtual T* CreateInstance() { return new T(); }

private:
    struct SShared
    {
        int m_Users = 0;
        T* m_pInstance = nullptr;
        Lock m_Lock;
    };

    // Built on first use, destroyed at the end of the process (or when the module that holds it is unloaded).
    static SShared& GetShared()
    {
        static SShared s_Shared;
        return s_Shared;
    }

    bool m_Counted;
};

} // namespace Core
} // namespace Zolva
