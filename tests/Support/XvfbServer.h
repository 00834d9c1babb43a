#pragma once

// A virtual X server for the tests that show windows: Xvfb started once per test process on a display number it
// picks itself (-displayfd), killed when the process ends. Tests skip, with the reason, where Xvfb is not installed.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ZolvaTest {

class CXvfbServer
{
public:
    // The display name (":<n>"), or "" with the reason in *why when no server could be started.
    static const std::string& Display(std::string* why = nullptr)
    {
        static CXvfbServer server;
        if (why)
            *why = server.m_Why;
        return server.m_Display;
    }

private:
    CXvfbServer()
    {
        const char* program = "/usr/bin/Xvfb";
        if (access(program, X_OK) != 0)
        {
            m_Why = "Xvfb is not installed (Debian package xvfb)";
            return;
        }
        int fds[2];
        if (pipe(fds) != 0)
        {
            m_Why = "no pipe for Xvfb";
            return;
        }
        m_Pid = fork();
        if (m_Pid == 0)
        {
            close(fds[0]);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            const std::string fd = std::to_string(fds[1]);
            execl(program, "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1200x24", "-nolisten", "tcp",
                  "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        if (m_Pid < 0)
        {
            close(fds[0]);
            m_Why = "Xvfb could not be started";
            return;
        }
        std::string number;
        pollfd wait{fds[0], POLLIN, 0};
        // The server writes its display number once it accepts connections.
        while (poll(&wait, 1, 20000) > 0)
        {
            char c;
            if (read(fds[0], &c, 1) != 1 || c == '\n')
                break;
            number += c;
        }
        close(fds[0]);
        if (number.empty())
        {
            m_Why = "Xvfb did not start";
            Stop();
            return;
        }
        m_Display = ":" + number;
    }

    ~CXvfbServer() { Stop(); }

    void Stop()
    {
        if (m_Pid <= 0)
            return;
        kill(m_Pid, SIGTERM);
        waitpid(m_Pid, nullptr, 0);
        m_Pid = -1;
    }

    pid_t m_Pid = -1;
    std::string m_Display;
    std::string m_Why;
};

} // namespace ZolvaTest
