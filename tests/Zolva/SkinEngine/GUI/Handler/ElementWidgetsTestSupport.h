#pragma once

// Widget elements read from skin files by the elements handler, or begun one by one on attributes, with lookups
// of the widgets they made (under their adapters or as light children) and of their layout cells.

#include "Zolva/GUI/Layout/CBaseWidgetLayoutCell.h"
#include "Zolva/GUI/Layout/CWidgetLayoutCell.h"
#include "Zolva/GUI/LightWidgets/CLightWidgetAdapter.h"
#include "Zolva/Graphics/Support/PngFixtures.h"
#include "Zolva/SkinEngine/GUI/Handler/ElementPropertiesTestSupport.h"

#include <string>
#include <vector>

namespace SkinUITest {

class ElementWidgetsFixture : public ElementPropertiesFixture
{
protected:
    // The body inside SKIN, pre-parsed then parsed; the main pass's result.
    bool Load(const std::string& body)
    {
        const std::string path = Write("skin.xml", "<SKIN>" + body + "</SKIN>");
        PreParse(path);
        return Parse(path);
    }

    // Every light widget of the skin in registration order: the roots of the adapters, then the light children.
    std::vector<Zolva::GUI::ILightWidget*> LightWidgets()
    {
        std::vector<Zolva::GUI::ILightWidget*> widgets;
        for (Zolva::GUI::IChildCreate* widget : m_Skin.GetSystemWidgets())
            if (auto* adapter = dynamic_cast<Zolva::GUI::CLightWidgetAdapter*>(widget))
                widgets.push_back(adapter->GetRootWidget());
        for (Zolva::GUI::ILightWidget* widget : m_Skin.GetLightWidgets())
            widgets.push_back(widget);
        return widgets;
    }
    // The index-th light widget of class W, or null.
    template <class W>
    W* Light(int index = 0)
    {
        return FindWidgetOfClass<W>(LightWidgets(), index);
    }
    // The index-th system widget of class W, or null.
    template <class W>
    W* System(int index = 0)
    {
        return FindWidgetOfClass<W>(m_Skin.GetSystemWidgets(), index);
    }

    // The cell a begin handler left open (the widget's), as a widget cell.
    Zolva::GUI::CBaseWidgetLayoutCell* OpenCell()
    {
        return m_Handler.GetContainerStack().empty()
                   ? nullptr
                   : dynamic_cast<Zolva::GUI::CBaseWidgetLayoutCell*>(m_Handler.GetContainerStack().back());
    }
    // The light widget a begin handler left on top of the widget stack.
    Zolva::GUI::ILightWidget* OpenWidget()
    {
        return m_Handler.GetWidgetPairStack().empty() ? nullptr : m_Handler.GetWidgetPairStack().back().m_pLightWidget;
    }

    // An opaque grey picture in the skin folder; its absolute path.
    std::string Picture(const std::string& name, int width, int height)
    {
        const std::string path = m_Folder / name;
        EXPECT_TRUE(GraphicsTest::WritePng(path, width, height, PNG_COLOR_TYPE_RGB, 8,
                                           std::vector<unsigned char>(std::size_t(width * height * 3), 128)));
        return path;
    }
};

} // namespace SkinUITest
