/*
 * Collects the rectangles of a drawer's redraw event in the order they arrive: the constructor
 * adds a listener, the destructor removes it, and OnRedraw appends.
 */
#pragma once

#include "Zolva/Core/Core/Commands/TArgCommand.h"
#include "Zolva/Graphics/Drawing/I2DGraphics.h"

#include <vector>

namespace GraphicsTest {

// Records the redraw rectangles a drawer notifies while the recorder lives (it must go before the drawer).
class CRedrawRecorder
{
public:
    explicit CRedrawRecorder(Zolva::Graphics::I2DGraphics& drawer)
        : m_Drawer(drawer), m_OnRedraw(this, &CRedrawRecorder::OnRedraw)
    {
        m_Drawer.GetRedrawEvent().AddListener(m_OnRedraw);
    }
    ~CRedrawRecorder() { m_Drawer.GetRedrawEvent().RemoveListener(&m_OnRedraw); }

    // The command holds a pointer to this object, so a copy would report to the wrong recorder and
    // its destructor would remove a listener it never added.
    CRedrawRecorder(const CRedrawRecorder&) = delete;
    CRedrawRecorder& operator=(const CRedrawRecorder&) = delete;

    int GetCount() const { return static_cast<int>(m_Rectangles.size()); }

    std::vector<Zolva::Core::C2DRectangle> m_Rectangles;

private:
    void OnRedraw(const Zolva::Core::C2DRectangle& rectangle) { m_Rectangles.push_back(rectangle); }

    Zolva::Graphics::I2DGraphics& m_Drawer;
    Zolva::Core::TArgCommand<CRedrawRecorder, const Zolva::Core::C2DRectangle&> m_OnRedraw;
};

} // namespace GraphicsTest
