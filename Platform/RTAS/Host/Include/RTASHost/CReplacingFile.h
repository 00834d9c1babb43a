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

    // Removes the temporary file of every replacing file still open in the process, closing and freeing nothing
    // (it allocates nothing): for a program that must end at once, after a failed allocation, and leave no partial
    // file. Main thread only, as every other call.
    static void RemoveAllTemporaries();

    const std::string& GetPath() const { return m_Path; }
    const std::string& GetTemporaryPath() const { return m_Temporary; }
    const std::string& GetError() const { return m_Error; }

private:
    bool Fail(const std::string& why);

    std::string m_Path;
    std::string m_Target;
    std::string m_Temporary;
    int m_Descriptor = -1;
    int m_Mode = -1; // the existing target's mode, -1 for a new file
    std::string m_Error;
};

} // namespace RTASHost
