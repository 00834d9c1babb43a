#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// One background thread that runs the file jobs of a run (reading ahead, writing behind) one at a time, so that the
// file work overlaps the plug-in's processing on the main thread. Submit waits until the job before it has
// finished and hands the thread the next; Wait waits until the last has finished. Both answer false once any job
// failed. What a job touches belongs to the thread from its Submit until the next Submit or Wait returns. Main
// thread only; destruction waits for the running job.
class CFileWorker
{
public:
    CFileWorker();
    ~CFileWorker();

    CFileWorker(const CFileWorker&) = delete;
    CFileWorker& operator=(const CFileWorker&) = delete;

    bool Submit(std::function<bool()> job);
    bool Wait();

private:
    void Loop();

    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::function<bool()> m_Job;
    bool m_Busy = false;
    bool m_Stop = false;
    bool m_Failed = false;
    std::thread m_Thread;
};
