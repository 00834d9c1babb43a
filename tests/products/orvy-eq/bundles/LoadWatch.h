#pragma once

namespace OrvyEQBundleTests {

// What code of this process did while the watch was armed, seen through the C library calls that open, create or
// list files and folders and that start threads (this test executable defines those calls and passes each on to
// the library). The dynamic loader's own reading of a library does not go through them.
struct CLoadWatchCounts
{
    int files = 0;
    int threads = 0;
    // The first path opened, created or listed ("" when none).
    char firstPath[256] = {};
};

// Starts counting from zero. Not reentrant; one thread arms and disarms.
void ArmLoadWatch();
// Stops counting and answers the counts since ArmLoadWatch.
CLoadWatchCounts DisarmLoadWatch();

// The threads the process has now (the entries of /proc/self/task), -1 when they cannot be listed.
int CountProcessThreads();

} // namespace OrvyEQBundleTests
