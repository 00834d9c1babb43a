#pragma once

#include <string>

// Where a bundle folder keeps its executable: "<folder>/Contents/MacOS/<folder name without its extension>"
// (trailing slashes of the folder ignored).
inline std::string BundleExecutablePath(std::string folder)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    const std::string::size_type slash = folder.rfind('/');
    std::string name = slash == std::string::npos ? folder : folder.substr(slash + 1);
    const std::string::size_type dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return folder + "/Contents/MacOS/" + name;
}
