#pragma once

namespace Zolva {
namespace AppEngine {

// Initialises the XML reader's platform once per process, on the first call from any thread (the others wait for
// it), with the locale "en_US". The platform stays initialised until the process ends: parses on several threads
// share it and none terminates it. True when the platform is usable; a failed initialisation is not retried.
bool InitializeXercesPlatform();

} // namespace AppEngine
} // namespace Zolva
