#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace RTASHost {

// The largest file the host reads whole (chunk records, presets): the framework's cap on the documents it loads.
constexpr size_t kMaximumReadFileSize = size_t(64) * 1024 * 1024;

// Reads a regular file whole, when it holds at most maxSize bytes. A folder, a device, a FIFO or socket, or a file
// that is or grows larger than maxSize is refused without reading it (a FIFO without a writer does not block the
// call). Answers false with a message (what, where, why) in error. Main thread only.
bool ReadRegularFile(const std::string& path, size_t maxSize, std::vector<char>* bytes, std::string* error);

} // namespace RTASHost
