#pragma once

// The seed of a randomised test: the fixed default, or the one given to the test executable as
// --zolva_seed=<number> (or in the environment as ZOLVA_TEST_SEED) to repeat a run. The seed in use is printed
// and recorded as the test's "seed" property, so a failing run says how to repeat it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace ZolvaTest {

inline bool ParseSeed(const std::string& text, unsigned& seed)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text.c_str(), &end, 0);
    if (*end != '\0')
        return false;
    seed = static_cast<unsigned>(value);
    return true;
}

inline unsigned TestSeed(unsigned fallback)
{
    unsigned seed = fallback;
    // gtest_main keeps the command line to itself: read it back from the process.
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string line((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string flag = "--zolva_seed=";
    bool found = false;
    for (std::size_t start = 0; start < line.size();)
    {
        const std::size_t end = line.find('\0', start);
        const std::string argument = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (argument.compare(0, flag.size(), flag) == 0)
            found = ParseSeed(argument.substr(flag.size()), seed) || found;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    const char* environment = std::getenv("ZOLVA_TEST_SEED");
    if (!found && environment)
        ParseSeed(environment, seed);
    testing::Test::RecordProperty("seed", std::to_string(seed));
    std::cout << "seed " << seed << " (repeat with --zolva_seed=" << seed << ")" << std::endl;
    return seed;
}

} // namespace ZolvaTest
