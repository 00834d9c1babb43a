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
// when that write makes further links and formula objects act, one set of stack frames per step.
//
// Two things stop a chain, and the objects beyond keep their values:
// - Depth: past kMaxDepth nested steps a new step is refused and its caller forwards nothing, so that a very long
//   chain of links or formula objects cannot exhaust the stack.
// - Loops: a step that names the objects it moves a value between records them on the chain's path (the origin,
//   then each object written, while its step runs). A step whose target is already on the path would bring the
//   change back to an object it passed: it is refused (ClosesLoop), so the value that was set there stays. Whether
//   that is worth an Error is the caller's decision: a write that would not change the target (two links that
//   keep two objects in step) is no loop; one that would calls ReportLoop. A diamond (a -> b, a -> c, b -> d,
//   c -> d) is no loop: the path holds the running steps only.
// The first refusal reported in a change (from the outermost step until the chain has unwound) writes one Error to
// the log its caller gives, when there is one; later reports of the same change write nothing.
//
// A scope object on the stack of the listener. The depth and the path are per thread (a fixed array bounded by the
// depth), so models on different threads do not see each other's chains. Entering and leaving a step allocate
// nothing and lock nothing; only the Error, when one is written, is formatted on the calling thread.
class CChangeChainStep
{
public:
    // The nesting depth past which a step is refused: far above any real model (a change rarely passes more than
    // a few links), and within the smallest default thread stack of the supported platforms (512 KB).
    static constexpr int kMaxDepth = 200;

    // An object a step reads or writes: its identity (the address of the whole object, see Identity) and the name
    // the loop's Error gives it (not copied: it must live as long as the step; null when unknown).
    struct CEnd
    {
        const void* m_pObject;
        const char* m_pName;
    };

    // The identity of a polymorphic object, the same through whichever of its faces it is reached; null for null.
    template <class T>
    static const void* Identity(const T* object)
    {
        return object ? dynamic_cast<const void*>(object) : nullptr;
    }

    // Enters a step that moves no value between named objects (a gesture), or refuses it past the depth
    // (reporting to the log, which may be null).
    explicit CChangeChainStep(Core::IMessageLog* log);
    // Enters a step from one object to another (either may have a null object), or refuses it past the depth or
    // when the target is on the path. The first step of a change records its source as the origin.
    CChangeChainStep(Core::IMessageLog* log, const CEnd& from, const CEnd& to);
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
    // True when the step was refused because its target is on the path.
    bool ClosesLoop() const { return m_ClosesLoop; }
    // Writes the Error naming the loop this step would close (once per change, as for the depth).
    void ReportLoop() const;

    // Whether the object is on the path of the chain running on the calling thread (false for null).
    static bool IsOnPath(const void* object);
    // Writes the Error naming the loop that a write into the object would close: the path from the object's place
    // on it to its end, and the object again (once per change; nothing when the object is not on the path).
    static void ReportLoop(Core::IMessageLog* log, const CEnd& to);
    // The steps running on the calling thread.
    static int GetDepth();

private:
    bool m_Allowed;
    bool m_ClosesLoop;
    // The path entries this step added (0, 1 or 2), taken off when it is left.
    int m_Pushed;
    Core::IMessageLog* m_pLog;
    CEnd m_To;
};

} // namespace DataModel
} // namespace Zolva
