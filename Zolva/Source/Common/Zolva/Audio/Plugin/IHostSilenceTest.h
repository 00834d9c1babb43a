#pragma once

namespace Zolva {
namespace Audio {
namespace DSP {
struct CProcessBlock;
} // namespace DSP
namespace Plugin {

// What a host adapter gives the instance to tell silent input by the host's own rule (which of its inputs count,
// at what threshold and precision). A silent block takes the filter's silence path.
class IHostSilenceTest
{
public:
    // Whether the host inputs that feed block are silence. block is the host block, or a piece of it that begins
    // offset samples into the host's buffers (CAudioPluginInternalsBase::ProcessBlock runs a long block in pieces).
    // Audio thread: must neither allocate nor wait.
    virtual bool IsInputSilent(const DSP::CProcessBlock& block, int offset) const = 0;

    virtual ~IHostSilenceTest() {}
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
