#include "RTASHost/CReplacingFile.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <vector>

namespace RTASHost {

namespace {

// The folder part of a path ("." for a bare name), and the last component.
std::string FolderOf(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a symbolic link leads to (followed through further links), or the path itself when it is none.
std::string ResolveLink(const std::string& path)
{
    std::string target = path;
    for (int depth = 0; depth < 40; ++depth)
    {
        struct stat status;
        if (lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return target;
        std::vector<char> buffer(PATH_MAX + 1);
        const ssize_t length = readlink(target.c_str(), buffer.data(), buffer.size() - 1);
        if (length <= 0)
            return target;
        const std::string link(buffer.data(), size_t(length));
        target = link[0] == '/' ? link : FolderOf(target) + "/" + link;
    }
    return target;
}

// The temporary files of the replacing files that are open, for RemoveAllTemporaries: a fixed table of paths, so
// that neither keeping it nor reading it allocates, and a signal handler may walk it. An entry's path is written
// before it is marked listed, and it is unmarked before it is used again, all on the main thread, which is also
// where the handler runs. PATH_MAX holds every path that a file can be created at.
const int kListedFiles = 64;
struct STemporaryEntry
{
    volatile sig_atomic_t m_Listed;
    char m_Path[PATH_MAX];
};
STemporaryEntry s_Temporaries[kListedFiles];

// The thread on which the signal handler removes the temporaries (the one that installed it).
volatile pid_t s_HandlerThread = 0;

const int kRemovingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Holds back the signals that remove temporaries on the calling thread for its lifetime, so that a temporary file
// is never made without being listed.
class CSignalsHeldBack
{
public:
    CSignalsHeldBack()
    {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : kRemovingSignals)
            sigaddset(&held, signal);
        pthread_sigmask(SIG_BLOCK, &held, &m_Previous);
    }
    ~CSignalsHeldBack() { pthread_sigmask(SIG_SETMASK, &m_Previous, nullptr); }

    CSignalsHeldBack(const CSignalsHeldBack&) = delete;
    CSignalsHeldBack& operator=(const CSignalsHeldBack&) = delete;

private:
    sigset_t m_Previous;
};

pid_t ThreadID()
{
    return pid_t(syscall(SYS_gettid));
}

// Async-signal-safe: system calls only.
void RemoveTemporariesAndEnd(int signal)
{
    const int saved = errno;
    if (ThreadID() != s_HandlerThread)
    {
        // The main thread may be changing the table: it removes the temporaries itself.
        syscall(SYS_tgkill, getpid(), s_HandlerThread, signal);
        errno = saved;
        return;
    }
    CReplacingFile::RemoveAllTemporaries();
    struct sigaction action;
    std::memset(&action, 0, sizeof(action));
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    // Blocked while this handler runs: the default action ends the process as the handler returns.
    raise(signal);
    errno = saved;
}

} // namespace

CReplacingFile::CReplacingFile() = default;

CReplacingFile::~CReplacingFile()
{
    Abandon();
}

void CReplacingFile::RemoveAllTemporaries()
{
    for (const STemporaryEntry& entry : s_Temporaries)
        if (entry.m_Listed)
            unlink(entry.m_Path);
}

void CReplacingFile::RemoveTemporariesOnSignals()
{
    s_HandlerThread = ThreadID();
    for (const int signal : kRemovingSignals)
    {
        struct sigaction previous;
        if (sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN)
            continue;
        struct sigaction action;
        std::memset(&action, 0, sizeof(action));
        action.sa_handler = RemoveTemporariesAndEnd;
        sigemptyset(&action.sa_mask);
        for (const int other : kRemovingSignals)
            sigaddset(&action.sa_mask, other);
        action.sa_flags = SA_RESTART;
        sigaction(signal, &action, nullptr);
    }
}

std::string CReplacingFile::TargetOf(const std::string& path)
{
    return ResolveLink(path);
}

void CReplacingFile::Unlist()
{
    if (m_Slot >= 0)
        s_Temporaries[m_Slot].m_Listed = 0;
    m_Slot = -1;
}

bool CReplacingFile::Fail(const std::string& why)
{
    m_Error = "cannot write " + m_Path + ": " + why;
    return false;
}

bool CReplacingFile::Open(const std::string& path)
{
    Abandon();
    m_Path = path;
    m_Error.clear();
    m_Mode = -1;
    if (path.empty())
        return Fail("no file name");
    m_Target = ResolveLink(path);
    const std::string name = NameOf(m_Target);
    if (name.empty() || name == "." || name == "..")
        return Fail("it is a folder");
    struct stat status;
    if (stat(m_Target.c_str(), &status) == 0)
    {
        if (S_ISDIR(status.st_mode))
            return Fail("it is a folder");
        if (!S_ISREG(status.st_mode))
            return Fail("it is not a regular file");
        if (access(m_Target.c_str(), W_OK) != 0)
            return Fail(std::strerror(errno));
        m_Mode = int(status.st_mode & 07777);
    }
    else if (errno != ENOENT)
        return Fail(std::strerror(errno));

    const std::string pattern = FolderOf(m_Target) + "/." + name + ".XXXXXX";
    if (pattern.size() >= sizeof(s_Temporaries[0].m_Path))
        return Fail(std::strerror(ENAMETOOLONG));
    {
        const CSignalsHeldBack held;
        int slot = 0;
        while (slot < kListedFiles && s_Temporaries[slot].m_Listed)
            ++slot;
        if (slot == kListedFiles)
            return Fail("too many files are being written at once (" + std::to_string(kListedFiles) + ")");
        STemporaryEntry& entry = s_Temporaries[slot];
        std::memcpy(entry.m_Path, pattern.c_str(), pattern.size() + 1);
        const int descriptor = mkostemp(entry.m_Path, O_CLOEXEC);
        if (descriptor < 0)
            return Fail(std::strerror(errno));
        std::atomic_signal_fence(std::memory_order_seq_cst);
        entry.m_Listed = 1;
        m_Slot = slot;
        m_Temporary = entry.m_Path;
        m_Descriptor = descriptor;
    }
    // mkostemp makes the file 0600: a new file gets what the umask allows, an existing one its own mode.
    mode_t mode = 0;
    if (m_Mode >= 0)
        mode = mode_t(m_Mode);
    else
    {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    if (fchmod(m_Descriptor, mode) != 0)
    {
        const int error = errno;
        Abandon();
        return Fail(std::strerror(error));
    }
    return true;
}

bool CReplacingFile::Write(const void* bytes, size_t size)
{
    if (m_Descriptor < 0)
        return Fail("the file is not open");
    const char* from = static_cast<const char*>(bytes);
    while (size > 0)
    {
        const ssize_t written = write(m_Descriptor, from, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return Fail(written < 0 ? std::strerror(errno) : "nothing was written");
        from += written;
        size -= size_t(written);
    }
    return true;
}

bool CReplacingFile::Commit()
{
    if (m_Descriptor < 0)
        return Fail("the file is not open");
    bool done = fsync(m_Descriptor) == 0;
    int error = done ? 0 : errno;
    if (close(m_Descriptor) != 0 && done)
    {
        done = false;
        error = errno;
    }
    m_Descriptor = -1;
    if (done && rename(m_Temporary.c_str(), m_Target.c_str()) != 0)
    {
        done = false;
        error = errno;
    }
    if (!done)
        unlink(m_Temporary.c_str());
    Unlist();
    m_Temporary.clear();
    return done || Fail(std::strerror(error));
}

void CReplacingFile::Abandon()
{
    if (m_Descriptor >= 0)
        close(m_Descriptor);
    m_Descriptor = -1;
    if (!m_Temporary.empty())
        unlink(m_Temporary.c_str());
    m_Temporary.clear();
    Unlist();
}

} // namespace RTASHost
