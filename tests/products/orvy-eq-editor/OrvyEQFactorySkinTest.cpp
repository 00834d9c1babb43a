// Each edition's factory skin in its real editor over the edition's equaliser: it loads cleanly at 44.1 and 96 kHz
// with every control on its parameter, a band's knob dragged with the mouse changes the band and the next blocks'
// audio, a value typed into a band's text sets it, and the presets menu lists the factory presets and loads them.
// The about box shows the product and closes on a click.

#include "OrvyEQEditorInstance.h"
#include "Zolva/Audio/PluginEditor/CEditorPresets.h"

#include "CDualOrvyEQ.h"
#include "COrvyEQ.h"
#include "COrvyEQStereo.h"

#include "Zolva/Widgets/Buttons/CGUIImageParamButton.h"
#include "Zolva/Widgets/Knobs/CGUIImageParamKnob.h"
#include "Zolva/Widgets/Meters/CGUIImageParamLinearMeter.h"
#include "Zolva/Widgets/Texts/CGUIParamTextControl.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureString.h"
#include "Zolva/GUI/LightWidgets/ILightWidget.h"
#include "Zolva/DataModel/Objects/Descriptors/CProductInfo.h"
#include "Zolva/GUI/LightWidgets/CTextLightWidget.h"
#include "Zolva/GUI/Menus/CPopupMenu.h"
#include "Zolva/GUI/Windows/CFrameWindow.h"
#include "Zolva/SkinEngine/GUI/CGUISkinAboutDialog.h"
#include "Zolva/SkinEngine/GUI/CGUISkinWindow.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinPictureBudget.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Model/ISkinUI.h"
#include "Zolva/SkinEngine/Objects/TGetModelObject.h"

#include <AppKit/NSTextField.h>
#include <CocoaStandIn/Modal.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace {

using Zolva::Core::C2DPoint;
using Zolva::DataModel::Objects::IConstCaptureParam;
using Zolva::GUI::ILightWidget;
using ZolvaTest::COrvyEQEditorInstance;

// What the tests know of an edition: its bundle, how to make its filter, where its last channel's controls start
// and which output channel carries that channel.
struct SEdition
{
    const char* bundle;
    const char* edition;
    Zolva::Audio::DSP::IFilter* (*create)();
    // "dsp.input<n>" of the last channel's Gain; its bands follow it, then Shape, Mode, Mix and Analysis.
    int lastGain;
    int outputChannel;
    // Private outputs (each channel's peak and held peak) and response curves the skin shows.
    int privateOutputs;
    std::vector<int> responses;
    std::vector<std::string> presets;
};

const std::vector<std::string> kPresets = {"Flat", "Low Cut", "Presence Lift", "De-Harsh", "Loudness"};

const SEdition kEditions[] = {
    {"orvy-eq-dual", "Dual", [] { return static_cast<Zolva::Audio::DSP::IFilter*>(new PluginsFilters::CDualOrvyEQ); },
     15, 1, 4, {0, 2}, {"Flat", "Low Cut", "Presence Lift", "De-Harsh", "Loudness", "Mid-Side Widener"}},
    {"orvy-eq-stereo", "Stereo",
     [] { return static_cast<Zolva::Audio::DSP::IFilter*>(new PluginsFilters::COrvyEQStereo); }, 1, 0, 4, {0},
     kPresets},
    {"orvy-eq-mono", "Mono",
     [] {
         return static_cast<Zolva::Audio::DSP::IFilter*>(
             new PluginsFilters::COrvyEQ(PluginsFilters::COrvyEQ::Config{1, 1}));
     },
     1, 0, 2, {0}, kPresets},
};

const int kBand1200 = 4; // the 1.2 kHz band, counted from the channel's Gain
const int kBand5000 = 6; // the 5 kHz band

// The centres of the title bar's buttons, the same in every edition: the preset name (which opens the presets
// menu), the next preset and Bypass.
const C2DPoint kPresetName(510, 24);
const C2DPoint kNextPreset(651, 24);
const C2DPoint kBypass(883, 24);

class FactorySkin : public ::testing::Test
{
protected:
    void Open(const SEdition& edition, double rate = 44100.0)
    {
        m_pEdition = &edition;
        m_pInstance.reset(new COrvyEQEditorInstance(edition.bundle, edition.edition, edition.create(), rate));
        ASSERT_TRUE(m_pInstance->Open());
        ASSERT_TRUE(Editor().GetSkinWindow().IsLoaded()) << Messages();
    }
    void TearDown() override { m_pInstance.reset(); }

    Zolva::Audio::Plugin::CAudioPluginSkinGUI& Editor() { return m_pInstance->Editor(); }
    Zolva::AppEngine::ISkinModel& Model() { return Editor().GetSkinWindow().GetSkinUI().GetSkinModel(); }

    template <class I>
    I* Object(const std::string& id)
    {
        return Zolva::AppEngine::TGetModelObject<I>(Model().GetAllObjects(), id.c_str(), false, nullptr);
    }
    Zolva::DataModel::Objects::ICaptureParam* Input(int index)
    {
        return Object<Zolva::DataModel::Objects::ICaptureParam>("dsp.input" + std::to_string(index));
    }

    // Every message of the editor's log and of its skin window's, one per line, with its type.
    std::string Messages(bool problemsOnly = false)
    {
        std::string text;
        for (Zolva::CoreUtilities::CMemMessageLog* log :
             {&Editor().GetMessageLog(), &Editor().GetSkinWindow().GetMessageLog()})
            for (int i = 0; i < log->GetRecordCount(); ++i)
            {
                const auto& record = log->GetRecord(i);
                const bool problem = record.m_Type == Zolva::Core::IMessageLog::kError ||
                                     record.m_Type == Zolva::Core::IMessageLog::kWarning;
                if (!problemsOnly || problem)
                    text += std::string(problem ? "problem: " : "") + record.m_Text.GetString() + "\n";
            }
        return text;
    }

    // The first widget of class W whose parameter is `param`.
    template <class W>
    W* WidgetOn(const IConstCaptureParam* param)
    {
        for (ILightWidget* widget : Editor().GetSkinWindow().GetSkinData().GetLightWidgets())
            if (W* found = dynamic_cast<W*>(widget))
                if (&found->GetParamControl().GetParam() == param)
                    return found;
        return nullptr;
    }
    static C2DPoint Centre(ILightWidget& widget)
    {
        const C2DPoint origin = widget.GetAbsolutePosition();
        return C2DPoint(origin.GetX() + widget.GetSize().GetWidth() / 2,
                        origin.GetY() + widget.GetSize().GetHeight() / 2);
    }

    // The RMS of the output channel over the last of `blocks` blocks of a sine at `frequency` (0.1 peak), from a
    // sine that runs on from block to block.
    double Level(double frequency, int blocks = 8)
    {
        const int n = COrvyEQEditorInstance::kBlock;
        double sum = 0.0;
        for (int b = 0; b < blocks; ++b)
        {
            for (int c = 0; c < 2; ++c)
                for (int k = 0; k < n; ++k)
                    m_Driver.inputs.GetStream(c).GetWritableData()[k] = static_cast<float>(
                        0.1 * std::sin(2.0 * M_PI * frequency * double(m_Sample + k) / m_Rate));
            m_Sample += n;
            m_Driver.Run(m_pInstance->Internals(), n);
            if (b == blocks - 1)
                for (int k = 0; k < n; ++k)
                {
                    const double v = m_Driver.outputs.GetStream(m_pEdition->outputChannel).GetData()[k];
                    sum += v * v;
                }
        }
        return std::sqrt(sum / n);
    }

    std::vector<std::string> FactoryPresetItems()
    {
        Zolva::GUI::CPopupMenu menu;
        Editor().GetPresets().FillPresetsMenu(menu);
        const id native = reinterpret_cast<id>(menu.GetNativeMenu());
        std::vector<std::string> items;
        if (ObjCSend<NSInteger>(native, "numberOfItems") == 0)
            return items;
        const id first = ObjCSend<id, NSInteger>(native, "itemAtIndex:", 0);
        items.push_back(ObjCSend<const char*>(ObjCSend(first, "title"), "UTF8String"));
        const id factory = ObjCSend(first, "submenu");
        if (!factory)
            return items;
        for (NSInteger i = 0; i < ObjCSend<NSInteger>(factory, "numberOfItems"); ++i)
            items.push_back(ObjCSend<const char*>(
                ObjCSend(ObjCSend<id, NSInteger>(factory, "itemAtIndex:", i), "title"), "UTF8String"));
        return items;
    }

    std::unique_ptr<COrvyEQEditorInstance> m_pInstance;
    const SEdition* m_pEdition = nullptr;
    ZolvaTest::CBlockDriver m_Driver;
    long m_Sample = 0;
    double m_Rate = 44100.0;
};

TEST_F(FactorySkin, EveryEditionLoadsCleanlyAtBothRatesWithEveryControlOnItsParameter)
{
    for (const SEdition& edition : kEditions)
        for (double rate : {44100.0, 96000.0})
        {
            SCOPED_TRACE(std::string(edition.edition) + " at " + std::to_string(int(rate)) + " Hz");
            Open(edition, rate);
            EXPECT_EQ("", Messages(true)) << Messages();

            // Every input (Bypass and each of the filter's), each channel's peak and held peak and the response
            // curves are in the skin's model, so the skin names them all.
            const int inputs = m_pInstance->Internals().GetInputParamsInfo().GetCount();
            for (int i = 0; i < inputs; ++i)
                EXPECT_NE(nullptr, Input(i)) << "dsp.input" << i << " is not on the editor";
            for (int i = 0; i < edition.privateOutputs; ++i)
                EXPECT_NE(nullptr, Object<IConstCaptureParam>("dsp.private_output" + std::to_string(i)))
                    << "dsp.private_output" << i << " is not on the editor";
            for (int curve : edition.responses)
                EXPECT_NE(nullptr, Object<Zolva::Runtime::IDynamicObject>("dsp.output_curve" + std::to_string(curve)));

            // Each parameter widget shows a named object of the model, never the placeholder.
            std::set<const IConstCaptureParam*> named;
            for (int i = 0; i < inputs; ++i)
                named.insert(Input(i));
            for (int i = 0; i < edition.privateOutputs; ++i)
                named.insert(Object<IConstCaptureParam>("dsp.private_output" + std::to_string(i)));
            for (const char* id : {"skin.channel1", "skin.channel2"})
                if (IConstCaptureParam* param = Object<IConstCaptureParam>(id))
                    named.insert(param);
            int widgets = 0;
            for (ILightWidget* widget : Editor().GetSkinWindow().GetSkinData().GetLightWidgets())
            {
                const IConstCaptureParam* param = nullptr;
                if (auto* knob = dynamic_cast<Zolva::DataModel::GUIWidgets::CGUIImageParamKnob*>(widget))
                    param = &knob->GetParamControl().GetParam();
                else if (auto* text = dynamic_cast<Zolva::DataModel::GUIWidgets::CGUIParamTextControl*>(widget))
                    param = &text->GetParamControl().GetParam();
                else if (auto* button = dynamic_cast<Zolva::DataModel::GUIWidgets::CGUIImageParamButton*>(widget))
                    param = &button->GetParamControl().GetParam();
                else if (auto* meter = dynamic_cast<Zolva::DataModel::GUIWidgets::CGUIImageParamLinearMeter*>(widget))
                    param = &meter->GetParamViewer().GetParam();
                else
                    continue;
                ++widgets;
                EXPECT_TRUE(named.count(param)) << "a widget on " << param->GetInfo().GetName();
            }
            EXPECT_GT(widgets, inputs);
            // The skin's pictures hold far less than a skin may.
            const unsigned long long pixels = Editor().GetSkinWindow().GetSkinLoader().GetPictureBudget().GetPixels();
            RecordProperty(std::string("decoded pixels: ") + edition.edition, std::to_string(pixels));
            EXPECT_GT(pixels, 0u);
            EXPECT_LT(pixels, Zolva::AppEngine::CSkinPictureBudget::kMaxPixels / 8);
            m_pInstance.reset();
        }
}

TEST_F(FactorySkin, DraggingABandKnobChangesTheBandAndTheNextBlocksAudio)
{
    for (const SEdition& edition : kEditions)
    {
        SCOPED_TRACE(edition.edition);
        m_Sample = 0;
        Open(edition);
        const double before = Level(1200.0);
        Zolva::DataModel::Objects::ICaptureParam* band = Input(edition.lastGain + kBand1200);
        ASSERT_NE(nullptr, band);
        auto* knob = WidgetOn<Zolva::DataModel::GUIWidgets::CGUIImageParamKnob>(band);
        ASSERT_NE(nullptr, knob);
        const C2DPoint at = Centre(*knob);
        m_pInstance->Mouse(NSMouseMoved, at.GetX(), at.GetY());
        m_pInstance->Mouse(NSLeftMouseDown, at.GetX(), at.GetY());
        m_pInstance->Mouse(NSLeftMouseDragged, at.GetX(), at.GetY() - 20);
        m_pInstance->Mouse(NSLeftMouseDragged, at.GetX(), at.GetY() - 40);
        m_pInstance->Mouse(NSLeftMouseUp, at.GetX(), at.GetY() - 40);
        // Forty pixels of the knob's 160 cover a quarter of its 80 dB.
        EXPECT_NEAR(20.0, band->GetValue(), 0.26);
        COrvyEQEditorInstance::Pump(0.1);
        const double after = Level(1200.0);
        EXPECT_GT(20.0 * std::log10(after / before), 15.0) << before << " -> " << after;
        m_pInstance.reset();
    }
}

TEST_F(FactorySkin, TheTitlesBypassSwitchTurnsTheBypassOnAndOff)
{
    Open(kEditions[1]);
    for (double bypass : {1.0, 0.0})
    {
        m_pInstance->Click(kBypass.GetX(), kBypass.GetY());
        EXPECT_EQ(bypass, Input(0)->GetValue());
    }
}

TEST_F(FactorySkin, AValueTypedIntoABandsTextSetsIt)
{
    for (const SEdition& edition : kEditions)
    {
        SCOPED_TRACE(edition.edition);
        Open(edition);
        Zolva::DataModel::Objects::ICaptureParam* band = Input(edition.lastGain + kBand5000);
        ASSERT_NE(nullptr, band);
        auto* text = WidgetOn<Zolva::DataModel::GUIWidgets::CGUIParamTextControl>(band);
        ASSERT_NE(nullptr, text);
        const C2DPoint at = Centre(*text);
        m_pInstance->Click(at.GetX(), at.GetY());
        m_pInstance->Click(at.GetX(), at.GetY(), 2);
        COrvyEQEditorInstance::Pump(0.05);
        const id panel = ObjCSend(NSApp, "keyWindow");
        ASSERT_NE(nil, panel);
        ASSERT_NE(m_pInstance->Window(), panel) << "the value's edit box opened";
        ASSERT_TRUE(CocoaStandInTypeText("-7.5"));
        CocoaStandInPostEvent(CocoaStandInKeyEvent(NSKeyDown, panel, "\r", "\r", 0));
        CocoaStandInEndEditing();
        CocoaStandInPostEvent(CocoaStandInKeyEvent(NSKeyUp, panel, "\r", "\r", 0));
        COrvyEQEditorInstance::Pump(0.05);
        EXPECT_DOUBLE_EQ(-7.5, band->GetValue());
        m_pInstance.reset();
    }
}

TEST_F(FactorySkin, ThePresetsMenuListsTheFactoryPresetsAndLoadsThem)
{
    for (const SEdition& edition : kEditions)
    {
        SCOPED_TRACE(edition.edition);
        Open(edition);
        std::vector<std::string> items = FactoryPresetItems();
        ASSERT_FALSE(items.empty());
        EXPECT_EQ("Factory Presets", items.front());
        items.erase(items.begin());
        std::vector<std::string> sorted = items;
        std::sort(sorted.begin(), sorted.end());
        std::vector<std::string> expected = edition.presets;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(expected, sorted);

        // "Presence Lift" chosen from the menu that the preset name's button opens: +2, +3.5 and +2 dB at 2.5, 5
        // and 10 kHz on every channel, and its name in the title.
        const long index = std::find(items.begin(), items.end(), "Presence Lift") - items.begin();
        ASSERT_LT(index, long(items.size()));
        const long choice[] = {0, index};
        CocoaStandInQueueMenuChoice(choice, 2);
        m_pInstance->Click(kPresetName.GetX(), kPresetName.GetY());
        // The button's action opens the menu once the click has returned.
        ASSERT_TRUE(COrvyEQEditorInstance::PumpUntil([] { return CocoaStandInPendingAnswers() == 0; }));
        ASSERT_TRUE(COrvyEQEditorInstance::PumpUntil(
            [&] { return Input(edition.lastGain + kBand5000)->GetValue() > 3.0; }));
        EXPECT_DOUBLE_EQ(3.5, Input(edition.lastGain + kBand5000)->GetValue());
        EXPECT_DOUBLE_EQ(2.0, Input(edition.lastGain + kBand5000 - 1)->GetValue());
        EXPECT_DOUBLE_EQ(0.0, Input(edition.lastGain + kBand1200)->GetValue());
        auto* name = Object<Zolva::DataModel::Objects::IConstCaptureString>("current_preset.name");
        ASSERT_NE(nullptr, name);
        EXPECT_TRUE(COrvyEQEditorInstance::PumpUntil([&] { return std::string(name->GetValue()) == "Presence Lift"; }));

        // The title's next button steps to the preset after it in the menu (the first after the last).
        const std::string next = items[(index + 1) % items.size()];
        m_pInstance->Click(kNextPreset.GetX(), kNextPreset.GetY());
        EXPECT_TRUE(COrvyEQEditorInstance::PumpUntil([&] { return std::string(name->GetValue()) == next; }))
            << name->GetValue() << " instead of " << next;
        m_pInstance.reset();
    }
}

TEST(FactoryAboutBox, ShowsTheProductAndClosesOnAClick)
{
    Zolva::GUI::Private::CAutoreleasePoolScope pool;
    Zolva::GUI::CFrameWindow editor;
    editor.SetSize(Zolva::Core::C2DSize(300, 200));
    ASSERT_TRUE(editor.CreateNative(nullptr));
    Zolva::DataModel::Objects::CProductInfo product;
    product.SetName("Vantrel's Orvy EQ 5 (Stereo)");
    product.SetVersion("5.1");
    product.SetCopyright("Copyright 2026 Vantrel Audio");
    const std::string file = COrvyEQEditorInstance::DataFolder("orvy-eq-stereo") + "/About/about.xml";
    Zolva::AppEngine::CGUISkinAboutDialog dialog(file.c_str());
    dialog.SetVisible(false);
    dialog.SetProductInfo(product);
    ASSERT_TRUE(dialog.CreateOn(static_cast<Zolva::GUI::IWindow&>(editor)));
    dialog.SetVisible(true);
    Zolva::AppEngine::CGUISkinWindow& skin = dialog.GetSkinWindow();
    ASSERT_TRUE(skin.IsLoaded());
    for (int i = 0; i < skin.GetMessageLog().GetRecordCount(); ++i)
        EXPECT_GT(skin.GetMessageLog().GetRecord(i).m_Type, Zolva::Core::IMessageLog::kWarning)
            << skin.GetMessageLog().GetRecord(i).m_Text.GetString();
    // The product's name, version and copyright are texts of the box.
    std::vector<std::string> texts;
    for (ILightWidget* widget : skin.GetSkinData().GetLightWidgets())
        if (auto* text = dynamic_cast<Zolva::GUI::LightWidgets::CTextLightWidget*>(widget))
            texts.push_back(text->m_Caption.GetValue() ? text->m_Caption.GetValue() : "");
    for (const char* expected : {"Vantrel's Orvy EQ 5 (Stereo)", "Version 5.1", "Copyright 2026 Vantrel Audio"})
        EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), expected)) << expected;

    // A click in the middle closes it once the click has returned.
    const NSPoint middle = NSMakePoint(dialog.GetClientSize().GetWidth() / 2, dialog.GetClientSize().GetHeight() / 2);
    CocoaStandInPostEvent(CocoaStandInMouseEvent(NSLeftMouseDown, dialog.GetNativeHandle(), middle, 0, 1));
    CocoaStandInPostEvent(CocoaStandInMouseEvent(NSLeftMouseUp, dialog.GetNativeHandle(), middle, 0, 1));
    EXPECT_TRUE(COrvyEQEditorInstance::PumpUntil([&] { return !dialog.IsCreated(); }));
    ObjCSend<void>(editor.GetNativeHandle(), "close");
}

} // namespace
