#pragma once

#include <string>
#include <vector>

#include "StandIn.h"

namespace AUStandIn {

// The 'thng' entries of a component bundle's resource file "Contents/Resources/<name>.rsrc" (see
// AudioUnit/Components.h), in file order, with the bundle folder filled in. Lines that are empty or start with '#'
// are skipped; a malformed line is reported and skipped. Empty when the file cannot be read.
std::vector<ComponentRecord> ReadComponentResources(const std::string& bundleFolder);

// The 'thng' resources of the bundle's resource file, in file order (see AudioUnit/Resources.h); false when the
// file cannot be read.
bool ReadThingResources(const std::string& bundleFolder, std::vector<std::vector<UInt8>>& things);

// The four-character code of a text of exactly four characters; false otherwise.
bool ParseFourCharCode(const std::string& text, OSType& code);

} // namespace AUStandIn
