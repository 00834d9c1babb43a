/*
 * Turns a path and an application name into arguments for the document opener, runs it as a child
 * process and waits for its result. The texts given decide the form of the arguments, and Run
 * makes the argv and judges the exit status.
 */
#include "Zolva/Core/System/OpenWithApplication.h"

#include <CocoaStandIn/Settings.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace Zolva {
namespace System {

namespace {

const char* const kRevealOption = "-R";
const char* const kApplicationOption = "-a";

bool IsEmpty(const char* text)
{
    return !text || !*text;
}

// Runs the program with the arguments and waits for it; true when it exits with status 0.
bool Run(const char* program, const std::vector<std::string>& arguments)
{
    // The entries point into program and the argument strings without copying them; posix_spawnp
    // needs the closing null to find the end.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t child = 0;
    if (posix_spawnp(&child, program, nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    // A signal can interrupt the wait, so EINTR repeats it; otherwise the child's status would be
    // lost.
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

bool OpenWithApplication(const char* path, const char* application)
{
    // Past this check at least one text is not empty, so the last branch below has a target.
    if (IsEmpty(path) && IsEmpty(application))
        return false;
    std::string target = IsEmpty(path) ? std::string() : std::string(path);
    // A leading '-' would be read as an option: "-a" becomes "./-a", the same file relative to the
    // current directory.
    if (!target.empty() && target[0] == '-')
        target.insert(0, "./");

    std::vector<std::string> arguments;
    if (!IsEmpty(application) && std::strcmp(application, "Finder") == 0 && !target.empty())
    {
        arguments.push_back(kRevealOption);
        arguments.push_back(target);
    }
    else if (!IsEmpty(application))
    {
        arguments.push_back(kApplicationOption);
        arguments.push_back(application);
        if (!target.empty())
            arguments.push_back(target);
    }
    else
        arguments.push_back(target);
    return Run(CocoaStandInGetDocumentOpener(), arguments);
}

} // namespace System
} // namespace Zolva
