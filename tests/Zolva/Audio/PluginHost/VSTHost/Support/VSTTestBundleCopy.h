#pragma once

// A copy of the test plug-in bundle under another name, for tests that need the bundle at a place of their own.

#include <sys/stat.h>

#include <fstream>
#include <string>

namespace ZolvaTest {

// Copies the test plug-in to <folder>/<name>.vst/Contents/MacOS/<name> (the folder must exist) and answers the
// bundle's path.
inline std::string CopyVSTTestBundle(const std::string& folder, const char* name)
{
    const std::string bundle = folder + "/" + name + ".vst";
    const std::string executables = bundle + "/Contents/MacOS";
    mkdir(bundle.c_str(), 0755);
    mkdir((bundle + "/Contents").c_str(), 0755);
    mkdir(executables.c_str(), 0755);
    std::ifstream from(std::string(VST2_TEST_PLUGIN) + "/Contents/MacOS/VST2TestPlugin", std::ios::binary);
    std::ofstream to(executables + "/" + name, std::ios::binary);
    to << from.rdbuf();
    return bundle;
}

} // namespace ZolvaTest
