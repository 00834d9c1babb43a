#pragma once

// The names in a folder (hidden ones too, "." and ".." left out), sorted; empty when the folder cannot be read.

#include <dirent.h>

#include <algorithm>
#include <string>
#include <vector>

inline std::vector<std::string> FolderEntries(const std::string& path)
{
    std::vector<std::string> names;
    if (DIR* folder = opendir(path.c_str()))
    {
        while (const dirent* entry = readdir(folder))
            if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                names.push_back(entry->d_name);
        closedir(folder);
    }
    std::sort(names.begin(), names.end());
    return names;
}
