#pragma once

// A fresh folder under /tmp (mkdtemp) for tests that touch the file system; removed with everything in it
// (symbolic links themselves, never what they point to) when the object goes.

#include <ftw.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>

class TemporaryFolder
{
public:
    TemporaryFolder()
    {
        char pattern[] = "/tmp/zolva-test-XXXXXX";
        if (mkdtemp(pattern))
            m_Path = pattern;
    }
    ~TemporaryFolder()
    {
        if (!m_Path.empty())
            nftw(m_Path.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // The folder's path; empty when it could not be made.
    const std::string& Path() const { return m_Path; }
    // "<folder>/<name>".
    std::string operator/(const std::string& name) const { return m_Path + "/" + name; }

private:
    static int RemoveEntry(const char* path, const struct stat*, int, struct FTW*)
    {
        remove(path);
        return 0;
    }

    std::string m_Path;
};
