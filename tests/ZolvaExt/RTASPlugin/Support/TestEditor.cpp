/*
 * Creates the native view on the first Open that has a parent, reuses it for later Opens, and
 * gives it up in Close, which the destructor also runs. Close logs nothing when there is no view,
 * so repeated calls leave one entry. Resize and ChangeOpacity store the new value before
 * notifying, so a listener that asks back gets it.
 */
#include "ZolvaExt/RTASPlugin/Support/TestEditor.h"

#include "Zolva/GUI/Support/TestViews.h"

namespace ZolvaTest {

CTestEditor::~CTestEditor()
{
    Close();
}

bool CTestEditor::Open(void* parentView)
{
    m_Calls.push_back("open");
    if (!parentView)
        return false;
    const NSRect frame = NSMakeRect(0, 0, m_Size.GetWidth(), m_Size.GetHeight());
    if (!m_View)
        m_View = m_Painted ? TestViews::NewPaintingView(frame, m_Colour) : TestViews::NewView(frame);
    // The editor's own reference, released in Close, keeps the view alive while it has no parent.
    ObjCSend<void>(m_View, "removeFromSuperview");
    ObjCSend<void, id>(static_cast<id>(parentView), "addSubview:", m_View);
    m_Parent = static_cast<id>(parentView);
    return true;
}

void CTestEditor::Close()
{
    if (!m_View)
        return;
    m_Calls.push_back("close");
    ObjCSend<void>(m_View, "removeFromSuperview");
    ObjCSend<void>(m_View, "release");
    m_View = nil;
    m_Parent = nil;
}

void CTestEditor::SetVisible(bool visible)
{
    m_Calls.push_back(visible ? "show" : "hide");
}

void CTestEditor::Resize(const Zolva::Core::C2DSize& size)
{
    m_Size = size;
    if (m_View)
        ObjCSend<void, NSSize>(m_View, "setFrameSize:", NSMakeSize(size.GetWidth(), size.GetHeight()));
    m_SizeEvent.Notify();
}

void CTestEditor::ChangeOpacity(double opacity)
{
    m_Opacity = opacity;
    m_OpacityEvent.Notify();
}

} // namespace ZolvaTest
