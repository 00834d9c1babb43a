#pragma once

// A small plug-in editor for the editor-view tests: a plain view of its size that it puts into the parent view
// it is opened in (moving it from the previous parent), with size and opacity the test sets, and a record of the
// calls it gets. Given a colour, the view paints itself in it.

#include "Zolva/Audio/Plugin/IPluginGUI.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"

#include <objc/objc.h>

#include <string>
#include <vector>

namespace ZolvaTest {

class CTestEditor : public Zolva::Audio::Plugin::IPluginGUI
{
public:
    explicit CTestEditor(const Zolva::Core::C2DSize& size) : m_Size(size) {}
    // An editor whose view paints its bounds in the colour (0xRRGGBB).
    CTestEditor(const Zolva::Core::C2DSize& size, unsigned rgb) : m_Size(size), m_Painted(true), m_Colour(rgb) {}
    ~CTestEditor() override;

    bool Serialize(Zolva::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Zolva::Serialization::IReadDataStream&) override { return true; }
    void Connect(const Zolva::Audio::Plugin::IPluginGUIConnections*) override {}
    bool Open(void* parentView) override;
    void Close() override;
    void SetVisible(bool visible) override;
    void SetBounds(int, int, int, int) override {}
    void Refresh() override {}
    Zolva::Core::C2DSize GetSize() const override { return m_Size; }
    const char* GetName() const override { return "Test editor"; }
    void* GetNativeView() const override { return m_View; }
    Zolva::Core::IEventProvider& GetSizeChangedEvent() override { return m_SizeEvent; }
    Zolva::Core::IEventProvider& GetStateChangedEvent() override { return m_StateEvent; }
    double GetOpacity() const override { return m_Opacity; }
    Zolva::Core::IEventProvider& GetOpacityChangedEvent() override { return m_OpacityEvent; }
    void BeginStateLoad() override {}
    void EndStateLoad() override {}

    // Sets the size and notifies the size event (also for the same size, as an editor may).
    void Resize(const Zolva::Core::C2DSize& size);
    void ChangeOpacity(double opacity);
    id GetParentView() const { return m_Parent; }

    std::vector<std::string> m_Calls;

private:
    Zolva::Core::C2DSize m_Size;
    bool m_Painted = false;
    unsigned m_Colour = 0;
    double m_Opacity = 1.0;
    id m_View = nil;
    id m_Parent = nil;
    Zolva::Core::CEventProvider m_SizeEvent;
    Zolva::Core::CEventProvider m_StateEvent;
    Zolva::Core::CEventProvider m_OpacityEvent;
};

} // namespace ZolvaTest
