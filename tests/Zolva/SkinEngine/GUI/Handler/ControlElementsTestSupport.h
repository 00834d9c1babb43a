#pragma once

// The control elements (parameter buttons, switches, menu buttons, knobs and pads) built from real SKIN files by
// an elements handler whose widgets land in the key window of the skin controls fixture, as windowless children
// of its root at (0, 0) (no layout runs: each widget keeps the size its element gave it). The skin model holds
// the fixture's gesture-counting parameter under "x", and "y" and "z", all continuous 0..1 at 0.5; input is
// injected as the window server delivers it. Film strips are written as PNG files, one colour per frame.

#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/Widgets/SkinControlsTestSupport.h"
#include "Zolva/Graphics/Support/PngFixtures.h"
#include "Zolva/GUI/Layout/CLightWidgetLayoutCell.h"
#include "Zolva/GUI/Resources/CResourcesManager.h"
#include "Zolva/Core/Runtime/TDynamicInterface.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"
#include "Zolva/SkinEngine/GUI/Handler/HandlerTestSupport.h"
#include "Zolva/SkinEngine/GUI/SkinData/CGUISkinData.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Objects/TModelObjectKind.h"
#include "Zolva/SkinEngine/Parser/CSkinParser.h"
#include "Support/TemporaryFolder.h"

#include <CocoaStandIn/Modal.h>

#include <fstream>
#include <string>
#include <vector>

namespace SkinUITest {

class ControlElementsFixture : public SkinControlsTest::CSkinControlsFixture
{
protected:
    // The last root cell, as a light widget's cell (null: none, or another kind).
    Zolva::GUI::CLightWidgetLayoutCell* Cell()
    {
        return m_Skin.GetRootCells().empty()
                   ? nullptr
                   : dynamic_cast<Zolva::GUI::CLightWidgetLayoutCell*>(m_Skin.GetRootCells().back());
    }
    ControlElementsFixture()
        : m_Parser(&m_Messages), m_Skin(nullptr, nullptr, &m_Messages),
          m_Handler(&m_Messages, m_Parser, m_Skin, Zolva::GUI::CResourcesManager::GetInstance(), nullptr)
    {
    }

    void SetUp() override
    {
        SkinControlsTest::CSkinControlsFixture::SetUp();
        ConfigureParam(Zolva::DataModel::Objects::ParamTypeReal, 0.0, 1.0, 0.5);
        for (Zolva::DataModel::Objects::CCaptureParam* param : {&m_YParam, &m_ZParam})
        {
            param->GetParamInfo().SetMax(1.0);
            param->SetValue(0.5);
        }
        ASSERT_TRUE(Model().AddParam("x", &m_Param, nullptr, false));
        ASSERT_TRUE(Model().AddParam("y", &m_YParam, nullptr, false));
        ASSERT_TRUE(Model().AddParam("z", &m_ZParam, nullptr, false));
        m_Handler.GetBaseState().m_ParentWidgets =
            Zolva::AppEngine::CSkinUIElementsHandler::SWidgetPair(nullptr, m_pRoot);
    }
    // The skin goes (its widgets leave the root) before the window.
    void TearDown() override
    {
        CocoaStandInClearModalSteps();
        m_Skin.Clear();
        SkinControlsTest::CSkinControlsFixture::TearDown();
    }

    Zolva::AppEngine::ISkinModel& Model() { return m_Handler.GetModelFactory().GetModel(); }
    void Require(const char* id) { m_Handler.GetModelFactory().GetRequiredIds().Add(id); }

    // The main pass over a skin of the given content; the parser's result.
    bool ParseSkin(const std::string& content)
    {
        const std::string path = m_Folder / "skin.xml";
        std::ofstream(path, std::ios::binary) << "<SKIN>" << content << "</SKIN>";
        m_Parser.Reset();
        // A new pass starts with no previous sibling (the widgets of the last one may be gone), as the loader's
        // reset leaves it.
        Zolva::AppEngine::CSkinUIElementsHandler::CHandlerState state = m_Handler.GetHandlerState();
        state.m_PreviousSibling = Zolva::AppEngine::CSkinUIElementsHandler::SWidgetPair();
        m_Handler.SetHandlerState(state);
        m_Handler.RegisterElementHandlers();
        m_Parser.SetRootElementName("SKIN");
        AddSkinRootHandlers(m_Parser, m_Handler);
        const bool result = m_Parser.ParseFile(path.c_str());
        m_Events.clear();
        return result;
    }

    // The widget the last element made, as its class.
    template <class W>
    W* Last()
    {
        return m_Skin.GetLightWidgets().empty() ? nullptr : dynamic_cast<W*>(m_Skin.GetLightWidgets().back());
    }

    // A film strip of frames of width x height, one above the other (side by side when horizontal), frame i
    // filled with the grey level 40 x i + 20; opaque. With allStates, the same strip is also written beside it for
    // the hover, focus and pushed looks ("knob.png": "knob_hover.png" ...), where the elements find it without
    // attributes of their own.
    std::string Strip(const std::string& name, int width, int height, int frames, bool horizontal = false,
                      bool allStates = false)
    {
        if (allStates)
            for (const char* state : {"_hover", "_focus", "_pushed"})
            {
                std::string derived = name;
                derived.insert(derived.rfind('.'), state);
                Strip(derived, width, height, frames, horizontal);
            }
        const int totalWidth = horizontal ? width * frames : width;
        const int totalHeight = horizontal ? height : height * frames;
        std::vector<unsigned char> samples;
        for (int y = 0; y < totalHeight; ++y)
            for (int x = 0; x < totalWidth; ++x)
            {
                const int frame = horizontal ? x / width : y / height;
                const unsigned char level = (unsigned char)(40 * frame + 20);
                samples.insert(samples.end(), {level, level, level});
            }
        const std::string path = m_Folder / name;
        EXPECT_TRUE(GraphicsTest::WritePng(path, totalWidth, totalHeight, PNG_COLOR_TYPE_RGB, 8, samples));
        return path;
    }

    // A published property of the skin model, writable and read-only.
    template <class I>
    I* Find(const char* id)
    {
        return FindModelObject<I>(Model(), id);
    }
    bool Has(const char* id) { return Model().GetAllObjects().Find(id) != nullptr; }

    // The messages of one type, in order.
    std::vector<std::string> Messages(int type) const
    {
        std::vector<std::string> lines;
        for (int i = 0; i < m_Messages.GetRecordCount(); ++i)
            if (m_Messages.GetRecord(i).m_Type == type)
                lines.push_back(m_Messages.GetRecord(i).m_Text.GetString());
        return lines;
    }

    TemporaryFolder m_Folder;
    Zolva::CoreUtilities::CMemMessageLog m_Messages;
    Zolva::AppEngine::CSkinParser m_Parser;
    Zolva::AppEngine::CGUISkinData m_Skin;
    Zolva::AppEngine::CSkinUIElementsHandler m_Handler;
    ZolvaTest::CCountingCaptureParam m_YParam;
    ZolvaTest::CCountingCaptureParam m_ZParam;
};

} // namespace SkinUITest
