#pragma once

#include "Zolva/Core/Core/Geometry/C2DSize.h"
#include "Zolva/Core/Core/Events/IEventProvider.h"
#include "Zolva/Core/Serialization/IDeSerialize.h"
#include "Zolva/Core/Serialization/ISerialize.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

class IPluginGUIConnections;

// The plug-in editor as the instance internals own it: connected to the instance's objects through the
// connections record, opened in the host's view, and carrying its own state (written under "GUI" in the instance
// state). The internals delete it through this interface. Threads: the editor's own (the host's main thread);
// BeginStateLoad, EndStateLoad and the state views may be called from any thread and hop to the editor's thread
// themselves.
class IPluginGUI : public Serialization::ISerialize, public virtual Serialization::IDeSerialize
{
public:
    // Writes the editor state.
    bool Serialize(Serialization::IWriteDataStream& stream) const override = 0;
    ~IPluginGUI() override {}
    // Connects the editor to the instance's objects; null disconnects it.
    virtual void Connect(const IPluginGUIConnections* connections) = 0;
    // Opens the editor as a child of the platform view; false for a null parent or a failed open.
    virtual bool Open(void* parentView) = 0;
    virtual void Close() = 0;
    virtual void SetVisible(bool visible) = 0;
    // Left, top, right and bottom in the parent view's coordinates.
    virtual void SetBounds(int left, int top, int right, int bottom) = 0;
    virtual void Refresh() = 0;
    virtual Core::C2DSize GetSize() const = 0;
    virtual const char* GetName() const = 0;
    // The platform view while open, else null.
    virtual void* GetNativeView() const = 0;
    virtual Core::IEventProvider& GetSizeChangedEvent() = 0;
    virtual Core::IEventProvider& GetStateChangedEvent() = 0;
    virtual double GetOpacity() const = 0;
    virtual Core::IEventProvider& GetOpacityChangedEvent() = 0;
    // Called before and after the instance reads a state, so that the editor pauses its own model meanwhile.
    virtual void BeginStateLoad() = 0;
    virtual void EndStateLoad() = 0;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
