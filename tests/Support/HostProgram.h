/*
 * Launches a command through the shell, collecting its exit code and output, and moves interleaved
 * float samples to and from disk through libsndfile. Quote prepares single arguments for the
 * string that RunHostProgram passes on unchanged.
 */
#pragma once

// Running the host driver rtas-host from a test, and the 32-bit float WAV files it reads and writes.

#include <sndfile.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

namespace ZolvaTest {

struct SHostResult
{
    // -1 when the pipe could not be opened or the shell did not exit normally.
    int m_Exit;
    std::string m_Output;
};

// Runs the program with the arguments (already quoted for the shell); stdout and stderr together.
inline SHostResult RunHostProgram(const std::string& program, const std::string& arguments)
{
    const std::string command = program + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    SHostResult result{-1, std::string()};
    if (!pipe)
        return result;
    char buffer[4096];
    // Reads to end of file before pclose, so the child can't stall on a full pipe or lose its
    // reader early.
    for (size_t read; (read = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0;)
        result.m_Output.append(buffer, read);
    const int status = pclose(pipe);
    // pclose gives a wait status, not the exit code: on Linux, exit code 3 arrives as 768.
    result.m_Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

inline bool WriteWave(const std::string& path, const std::vector<float>& interleaved, int channels, int rate)
{
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = rate;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        return false;
    // A frame holds one sample per channel: 960 samples in 2 channels make 480 frames. The channel
    // count must not be zero.
    const sf_count_t frames = sf_count_t(interleaved.size()) / channels;
    const bool written = sf_writef_float(file, interleaved.data(), frames) == frames;
    sf_close(file);
    return written;
}

// Returns an empty vector when the file can't be opened; otherwise info holds its rate, channels
// and frame count.
inline std::vector<float> ReadWave(const std::string& path, SF_INFO* info)
{
    *info = SF_INFO{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, info);
    if (!file)
        return {};
    std::vector<float> interleaved(size_t(info->frames) * size_t(info->channels));
    sf_readf_float(file, interleaved.data(), info->frames);
    sf_close(file);
    return interleaved;
}

inline std::string Quote(const std::string& text)
{
    // Single quotes keep the shell from splitting at spaces or expanding $ and *.
    return "'" + text + "'";
}

} // namespace ZolvaTest
