#pragma once

namespace Zolva {
namespace Audio {
namespace PluginHost {

// A hosted processor that replaces non-finite output samples of its plug-in by 0 and raises a flag when it does, so
// that the owner can report the fault off the audio thread. The three format processors answer it (reached with a
// dynamic_cast from their IAudioProcessor).
class INonFiniteOutputFlag
{
public:
    // Whether a block since the last call had non-finite output samples; clears the flag. Any thread; never blocks,
    // never allocates.
    virtual bool TakeNonFiniteOutput() = 0;

protected:
    ~INonFiniteOutputFlag() {}
};

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
