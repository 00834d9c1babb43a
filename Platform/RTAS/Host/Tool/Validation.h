#pragma once

#include <string>

// The robustness battery of rtas-host: drives a bundle through lifecycles, rates and block sizes, random blocks
// with automation, impulses and bypass, bad input samples, state round trips and bad states. Prints one line of
// figures per check, and last whether any render call allocated, released memory or took a blocking lock; answers
// the number of failed checks. quick reduces the counts (for the test suite).
int RunValidation(const std::string& bundlePath, bool quick);
