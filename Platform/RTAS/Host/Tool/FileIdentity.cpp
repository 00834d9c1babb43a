/*
 * Tells whether two paths mean the same file, even one not created yet. IdentifyFile records
 * device and inode for a file that exists, otherwise its resolved folder and name, and the
 * comparison uses whichever applies.
 */
#include "FileIdentity.h"

#include "RTASHost/CReplacingFile.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <vector>

bool SFileIdentity::operator==(const SFileIdentity& other) const
{
    if (m_Exists != other.m_Exists)
        return false;
    return m_Exists ? m_Device == other.m_Device && m_Inode == other.m_Inode : m_Path == other.m_Path;
}

SFileIdentity IdentifyFile(const std::string& path)
{
    SFileIdentity identity;
    const std::string target = RTASHost::CReplacingFile::TargetOf(path);
    struct stat status;
    if (stat(target.c_str(), &status) == 0)
    {
        identity.m_Exists = true;
        identity.m_Device = status.st_dev;
        identity.m_Inode = status.st_ino;
        return identity;
    }
    const std::string::size_type slash = target.rfind('/');
    // "out.wav" gives ".", "/out.wav" gives "/" and "a/out.wav" gives "a". Only the folder goes to
    // realpath, which fails on a name that does not exist.
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    std::vector<char> canonical(PATH_MAX + 1);
    // A folder that cannot be resolved is taken as written: no file can be made there.
    identity.m_Path = (realpath(folder.c_str(), canonical.data()) ? std::string(canonical.data()) : folder) + "/" + name;
    return identity;
}
