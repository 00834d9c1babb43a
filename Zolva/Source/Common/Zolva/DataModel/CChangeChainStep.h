#pragma once

namespace Zolva {
namespace Core {
class IMessageLog;
}
} // namespace Zolva

namespace Zolva {
namespace DataModel {

// One step of a chain of changes on the calling thread: a link that writes its target (or repeats a gesture on
// it) because its source changed, or a formula object that announces the change of a bound object. Steps nest
// when that write makes further links and formula objects act, one set of stack frames per step. Past
// kMaxDepth nested steps a new step is refused and its caller forwards nothing, so that a very long chain of
// links or formula objects (or a loop of them) cannot exhaust the stack: the objects beyond keep their values.
// The first refused step of a change (from the outermost step until the chain has unwound) writes one Error to
// the log its caller gives, when there is one; later refusals of the same change write nothing.
//
// A scope object on the stack of the listener; the count is per thread, so models on different threads do not
// see each other's chains. Allocates nothing; locks nothing.
class CChangeChainStep
{
public:
    // The nesting depth past which a step is refused: far above any real model (a change rarely passes more than
    // a few links), and within the smallest default thread stack of the supported platforms (512 KB).
    static constexpr int kMaxDepth = 200;

    // Enters the step, or refuses it past the depth (reporting to the log, which may be null).
    explicit CChangeChainStep(Core::IMessageLog* log);
    // Leaves the step.
    ~CChangeChainStep();
    CChangeChainStep(const CChangeChainStep&) = delete;
    CChangeChainStep& operator=(const CChangeChainStep&) = delete;

    // While one lives on the calling thread, the changes that run count as one for the report: a refused step is
    // reported once in all of them (a load that binds many objects, each binding a change of its own).
    class CSingleReport
    {
    public:
        CSingleReport();
        ~CSingleReport();
        CSingleReport(const CSingleReport&) = delete;
        CSingleReport& operator=(const CSingleReport&) = delete;
    };

    // False when the step was refused: the caller must not forward the change.
    bool IsAllowed() const { return m_Allowed; }
    // The steps running on the calling thread.
    static int GetDepth();

private:
    bool m_Allowed;
};

} // namespace DataModel
} // namespace Zolva
