#pragma once

#include <sys/types.h>

#include <string>

// Which file a path names, so that every spelling of one file compares equal: "x", "./x", "d/../x", a symbolic
// link to it and, for a file that exists, a hard link too. A file that exists is its device and inode; one that
// does not exist yet is the canonical path of its folder with its name (the file a write to the path would
// create, its symbolic links followed as CReplacingFile follows them).
struct SFileIdentity
{
    bool m_Exists = false;
    dev_t m_Device = 0;
    ino_t m_Inode = 0;
    std::string m_Path; // of a file that does not exist yet

    bool operator==(const SFileIdentity& other) const;
};

SFileIdentity IdentifyFile(const std::string& path);
