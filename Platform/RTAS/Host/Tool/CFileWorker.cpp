/*
 * Passes jobs to a background thread through a single slot, with m_Busy marking it as taken from
 * Submit until the job has ended.
 */
#include "CFileWorker.h"

// The thread may enter Loop at once, so m_Thread is declared last, after the state that Loop uses.
CFileWorker::CFileWorker() : m_Thread([this] { Loop(); }) {}

CFileWorker::~CFileWorker()
{
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Changed.wait(lock, [this] { return !m_Busy; });
        m_Stop = true;
    }
    m_Changed.notify_all();
    m_Thread.join();
}

bool CFileWorker::Submit(std::function<bool()> job)
{
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Changed.wait(lock, [this] { return !m_Busy; });
        if (m_Failed)
            return false;
        m_Job = std::move(job);
        m_Busy = true;
    }
    m_Changed.notify_all();
    return true;
}

bool CFileWorker::Wait()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Changed.wait(lock, [this] { return !m_Busy; });
    return !m_Failed;
}

void CFileWorker::Loop()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    for (;;)
    {
        m_Changed.wait(lock, [this] { return m_Busy || m_Stop; });
        if (!m_Busy)
            return;
        std::function<bool()> job = std::move(m_Job);
        // The job runs unlocked; m_Busy stays set and keeps Submit and Wait waiting.
        lock.unlock();
        const bool done = job();
        lock.lock();
        // A failure is never cleared, so later jobs are refused.
        m_Failed = m_Failed || !done;
        m_Busy = false;
        m_Changed.notify_all();
    }
}
