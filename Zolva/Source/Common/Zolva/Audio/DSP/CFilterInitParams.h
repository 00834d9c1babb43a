#pragma once

namespace Zolva {
namespace Audio {
namespace DSP {

// Samples per channel that filters and their helpers preallocate when the caller does not know its largest block
// (maxBlockSize not above 0), so that ordinary blocks never allocate on the audio thread.
const int kDefaultMaxBlockSize = 8192;

// The largest maximum block size that the plug-in core passes on: buffers are sized ahead for it, so a host's
// larger promise (up to the int range, far beyond any block a host sends) is held to this many samples, and a
// longer block would grow the buffers when it comes.
const int kLargestMaxBlockSize = 1 << 20;

// What one initialisation of a filter asks for. The host adapter fills it from the host's stream format; the
// plug-in core hands it on to the filter with resetToDefaults cleared (it applies the defaults itself).
struct CFilterInitParams
{
    // Apply every input's default value during Initialize.
    bool resetToDefaults = false;
    // Largest block the caller will pass; -1 when the host does not say.
    int maxBlockSize = -1;
    // Change vectors reserved per input kind in the block variations.
    int maxChangePoints = 2;
    // Index into the processing description's configuration list; -1 = the maximum configuration.
    int ioConfigurationIndex = -1;
    // Inputs (outputs) to connect; -1 = all of the configuration's.
    int inputsCount = -1;
    int outputsCount = -1;
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
