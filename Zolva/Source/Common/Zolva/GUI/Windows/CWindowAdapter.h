#pragma once

#include "Zolva/GUI/Mac/IObjectAdapter.h"
#include "Zolva/GUI/Windows/CWindowBase.h"

namespace Zolva {
namespace GUI {

// A window over a native window the framework did not create (typically the host's), so that framework code can
// treat it as an IWindow: read its geometry, follow its notifications, use its thread invoker and timers and
// attach child windows to it. Attaching switches the window's class to a run-time subclass of its own class (with
// the window methods, adding no instance variable) and records the adapter in the window adapters' registry.
// The adapter deletes itself when the window closes or is deallocated, after its close sequence; deleting an
// attached adapter detaches it first; adapters still alive when the image unloads are detached and deleted then.
// GUI thread only.
class CWindowAdapter : public CWindowBase, public virtual IObjectAdapter
{
public:
    // Attaches the window unless it already has a framework window or is no window (then the adapter stays
    // without native window), and enters the image's list of window adapters.
    explicit CWindowAdapter(NSWindow* window);
    ~CWindowAdapter() override;

    // None for none; the framework window of the native window when it has one; otherwise a new adapter.
    static IWindow* GetOrCreate(NSWindow* window);
    // The adapter that wraps the native window; none.
    static CWindowAdapter* LookupAdapter(NSWindow* window);

    void Attach(NSWindow* window);
    // Gives the window its prior class back and forgets it; the adapter stays.
    void Detach() override;
    // The close sequence on the adopted window, which gets its prior class back first; deletes the adapter.
    void OnNativeClose(INativeEvent& event) override;
};

} // namespace GUI
} // namespace Zolva
