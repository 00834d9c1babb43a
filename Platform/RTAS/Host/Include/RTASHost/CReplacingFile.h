#pragma once

#include <cstddef>
#include <string>

namespace RTASHost {

// A file that replaces its target only when it is complete: Open creates a temporary file beside the target (so
// that an unwritable folder or target is found before anything is produced), the caller writes through the
// descriptor or Write, and Commit flushes it to the disk and renames it over the target. Abandon, or destruction
// without Commit, removes the temporary, so a failure at any point (a full disk among others) leaves the target as
// it was. A target that is a symbolic link is written through it; an existing target that is a folder, not a
// regular file or not writable is refused. A new file gets 0666 less the umask, an existing one keeps its mode.
// Failures answer false and keep a message (what, where, why). Main thread only.
class CReplacingFile
{
public:
    CReplacingFile();
    ~CReplacingFile();

    CReplacingFile(const CReplacingFile&) = delete;
    CReplacingFile& operator=(const CReplacingFile&) = delete;

    bool Open(const std::string& path);
    bool IsOpen() const { return m_Descriptor >= 0; }
    // The temporary file's descriptor while open, else -1; it stays owned by this object.
    int GetDescriptor() const { return m_Descriptor; }
    bool Write(const void* bytes, size_t size);
    bool Commit();
    void Abandon();

    // Removes the temporary file of every replacing file still open in the process, closing and freeing nothing:
    // for a program that must end at once, after a failed allocation or on a signal, and leave no partial file.
    // The temporaries' paths are kept in a fixed table of the process, so this only reads that table and calls
    // unlink: it allocates nothing, locks nothing and may run in a signal handler.
    static void RemoveAllTemporaries();
    // Makes SIGINT, SIGTERM and SIGHUP remove every temporary file (RemoveAllTemporaries) and then end the process
    // as the signal's default action does, so that the exit status still tells the signal; a signal the process
    // ignores stays ignored. The handler runs on the thread that calls this (the main thread: a signal another
    // thread receives is passed on to it), where every replacing file is opened and closed. Call once, from the
    // main thread, before the first file opens.
    static void RemoveTemporariesOnSignals();

    // The file a write to the path replaces: the path itself, or the file its symbolic links lead to.
    static std::string TargetOf(const std::string& path);

    const std::string& GetPath() const { return m_Path; }
    const std::string& GetTemporaryPath() const { return m_Temporary; }
    const std::string& GetError() const { return m_Error; }

private:
    bool Fail(const std::string& why);
    // Takes the temporary file out of the table of temporaries (it no longer exists, or is about to be removed).
    void Unlist();

    std::string m_Path;
    std::string m_Target;
    std::string m_Temporary;
    int m_Descriptor = -1;
    int m_Mode = -1; // the existing target's mode, -1 for a new file
    int m_Slot = -1; // the entry of the table of temporaries that holds m_Temporary, -1 for none
    std::string m_Error;
};

} // namespace RTASHost
