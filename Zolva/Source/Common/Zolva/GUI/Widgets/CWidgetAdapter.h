#pragma once

#include "Zolva/GUI/Mac/IObjectAdapter.h"
#include "Zolva/GUI/Widgets/CWidgetBase.h"

namespace Zolva {
namespace GUI {

// A widget over a native view the framework did not create (the host's, a hosted plug-in's), so that it can be
// treated as an IWidget. Attaching switches the view's class to a run-time subclass of its own class (adding no
// instance variable) and records the adapter in the adapters' registry; the view keeps its own behaviour (mouse
// and key messages go to its prior class) while the adapter's listeners see its events. The adapter deletes
// itself when the view is deallocated; deleting an attached adapter detaches it first; adapters still alive when
// the image unloads are detached and deleted then. GUI thread only.
class CWidgetAdapter : public CWidgetBase, public virtual IObjectAdapter
{
public:
    // Attaches the view unless it already has a widget or is no view (then the adapter stays without view), and
    // enters the image's list of widget adapters.
    explicit CWidgetAdapter(NSView* view);
    ~CWidgetAdapter() override;

    void Attach(NSView* view);
    // Gives the view its prior class back and forgets it; the adapter stays.
    void Detach() override;
    void OnNativeDealloc(INativeEvent& event) override;
    void ReservedHookB() override {}
    void SetOffscreenMode(int) override {}
};

} // namespace GUI
} // namespace Zolva
