#pragma once

#include <cstddef>
#include <string>

namespace Zolva {
namespace System {

// The one place where the framework opens a file that outside input names (skins and what they include, models,
// scripts, pictures, documents) for reading: only a regular file is read. The open itself never blocks (a FIFO
// without a writer, a device), and a folder, FIFO, socket or device is refused. Keeps no state; any thread.

// Opens the file for reading when it is a regular file: the descriptor (blocking again, the caller closes it), or
// -1 with the reason ("not a regular file", or the system's text) and, when given, missing set when nothing of
// that name exists.
int OpenRegularFile(const char* path, std::string& reason, bool* missing = nullptr);

// Reads a regular file whole when it holds at most maxSize bytes. False with the reason otherwise (as
// OpenRegularFile; a larger file: "larger than the maximum <what> size of <maxSize> bytes"); content is then
// empty.
bool ReadRegularFile(const char* path, size_t maxSize, std::string& content, std::string& reason,
                     bool* missing = nullptr, const char* what = "file");

} // namespace System
} // namespace Zolva
