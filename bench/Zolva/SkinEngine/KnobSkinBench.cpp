#include "Zolva/SkinEngine/GUI/Handler/Creators/CKnobElementCreator.h"
#include "Zolva/Core/Containers/CNamedAttributes.h"
#include "Zolva/Core/Core/Geometry/C2DRectangle.h"
#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/Widgets/Knobs/CGUIImageParamKnob.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/Graphics/Bitmaps/CDIBBitmap.h"
#include "Zolva/Graphics/Drawers/CMultiFilmStripDrawer.h"
#include "Zolva/Graphics/Drawing/C2DGraphicsBase.h"
#include "Zolva/Graphics/Images/ISharedImage.h"
#include "Zolva/Graphics/Regions/CSimple2DRegion.h"
#include "Zolva/Graphics/Surfaces/IDrawSurface.h"
#include "Zolva/GUI/LightWidgets/CLightWidget.h"
#include "Zolva/GUI/Resources/CResourcesManager.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"
#include "Zolva/SkinEngine/GUI/SkinData/CGUISkinData.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Parser/CSkinParser.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using Zolva::Core::C2DPoint;
using Zolva::Core::C2DRectangle;
using Zolva::Core::C2DSize;

namespace {

// 1,000 knobs of 64 x 64 in 40 columns and 25 rows, on film strips of 32 frames.
const int kKnobBenchCount = 1000;
const int kKnobBenchColumns = 40;
const int kKnobBenchSize = 64;
const int kKnobBenchFrames = 32;

C2DPoint KnobBenchPosition(int index)
{
    return C2DPoint((index % kKnobBenchColumns) * kKnobBenchSize, (index / kKnobBenchColumns) * kKnobBenchSize);
}

// A strip of the frames, frame i a grey of level 8 x i, opaque.
Zolva::Graphics::ISharedImage* NewKnobBenchStrip()
{
    Zolva::Graphics::CDIBBitmap bitmap(C2DSize(kKnobBenchSize, kKnobBenchSize * kKnobBenchFrames), 32);
    uint32_t* bits = static_cast<uint32_t*>(bitmap.GetBits());
    for (int y = 0; bits && y < kKnobBenchSize * kKnobBenchFrames; ++y)
        for (int x = 0; x < kKnobBenchSize; ++x)
        {
            const uint32_t level = uint32_t(8 * (y / kKnobBenchSize)) & 0xFF;
            bits[y * kKnobBenchSize + x] = 0xFF000000u | (level << 16) | (level << 8) | level;
        }
    return bitmap.CreateImage();
}

// The root every knob is a windowless child of: it draws nothing itself.
class CKnobBenchRoot : public Zolva::GUI::CLightWidget
{
public:
    class CBlank : public Zolva::Graphics::C2DGraphicsBase
    {
    public:
        void Draw(Zolva::Graphics::IDrawSurface&, const Zolva::Graphics::ISimple2DRegion*) override {}
        bool HitTest(const C2DPoint&) const override { return false; }
        bool IsTransparent() const override { return true; }
    };
    Zolva::Graphics::I2DGraphics* GetGraphics() override { return &m_Blank; }

private:
    CBlank m_Blank;
};

// A skin of the knobs, built by the elements handler into the root, the strip set on every look, each knob placed
// in its grid cell as a layout would.
class CKnobBenchSkin
{
public:
    CKnobBenchSkin()
        : m_Parser(&m_Log), m_Skin(nullptr, nullptr, &m_Log),
          m_Handler(&m_Log, m_Parser, m_Skin, Zolva::GUI::CResourcesManager::GetInstance(), nullptr),
          m_pStrip(NewKnobBenchStrip())
    {
        m_Root.SetSize(C2DSize(kKnobBenchColumns * kKnobBenchSize,
                               (kKnobBenchCount / kKnobBenchColumns) * kKnobBenchSize));
        m_Handler.GetBaseState().m_ParentWidgets =
            Zolva::AppEngine::CSkinUIElementsHandler::SWidgetPair(nullptr, &m_Root);
        for (int i = 0; i < kKnobBenchCount; ++i)
        {
            const std::string id = "knob" + std::to_string(i);
            m_Params.emplace_back(new Zolva::DataModel::Objects::CCaptureParam);
            m_Params.back()->GetParamInfo().SetMax(1.0);
            m_Handler.GetModelFactory().GetModel().AddParam(id.c_str(), m_Params.back().get(), nullptr, false);
            Zolva::Containers::CNamedAttributes attributes;
            attributes.SetValue("param_id", id.c_str());
            attributes.SetValue("images_count", "32");
            Zolva::AppEngine::CKnobElementCreator(m_Handler).BeginImageParamKnob(attributes);
            m_Handler.EndWidgetElement();
            auto* knob =
                dynamic_cast<Zolva::DataModel::GUIWidgets::CGUIImageParamKnob*>(m_Skin.GetLightWidgets().back());
            for (int look = 0; look < 5; ++look)
                knob->GetKnobGraphics().SetImage(look, *m_pStrip, nullptr);
            knob->GetKnobGraphics().FitSize();
            knob->SetPosition(KnobBenchPosition(i));
            m_Knobs.push_back(knob);
        }
        m_Handler.Finish(false);
    }
    ~CKnobBenchSkin() { m_Skin.Clear(); }

    Zolva::GUI::CLightWidget& Root() { return m_Root; }
    // The parameter of knob i.
    Zolva::DataModel::Objects::CCaptureParam& Param(int i) { return *m_Params[i]; }
    const std::vector<Zolva::DataModel::GUIWidgets::CGUIImageParamKnob*>& Knobs() const { return m_Knobs; }

private:
    CKnobBenchRoot m_Root;
    std::vector<std::unique_ptr<Zolva::DataModel::Objects::CCaptureParam>> m_Params;
    Zolva::CoreUtilities::CMemMessageLog m_Log;
    Zolva::AppEngine::CSkinParser m_Parser;
    Zolva::AppEngine::CGUISkinData m_Skin;
    Zolva::AppEngine::CSkinUIElementsHandler m_Handler;
    std::unique_ptr<Zolva::Graphics::ISharedImage> m_pStrip;
    std::vector<Zolva::DataModel::GUIWidgets::CGUIImageParamKnob*> m_Knobs;
};

C2DSize KnobBenchSurfaceSize()
{
    return C2DSize(kKnobBenchColumns * kKnobBenchSize, (kKnobBenchCount / kKnobBenchColumns) * kKnobBenchSize);
}


// The loop every benchmark of this file measures: each pass moves to the next frame of the strip and paints it
// through `paint` (surface, frame) into one bitmap of the skin's size.
template <class Paint>
void MeasureFrames(benchmark::State& state, Paint paint)
{
    Zolva::Graphics::CDIBBitmap bitmap(KnobBenchSurfaceSize(), 32);
    std::unique_ptr<Zolva::Graphics::IDrawSurface> surface(bitmap.GetSurface());
    int frame = 0;
    for (auto _ : state)
    {
        frame = (frame + 1) % kKnobBenchFrames;
        paint(*surface, frame);
    }
    benchmark::DoNotOptimize(bitmap.GetBits());
}

} // namespace

// The 1,000 frames drawn straight onto the bitmap by strip drawers, each frame changed first.
static void KnobSkin_Reference(benchmark::State& state)
{
    std::unique_ptr<Zolva::Graphics::ISharedImage> strip(NewKnobBenchStrip());
    std::vector<std::unique_ptr<Zolva::Graphics::CMultiFilmStripDrawer>> drawers;
    for (int i = 0; i < kKnobBenchCount; ++i)
    {
        drawers.emplace_back(new Zolva::Graphics::CMultiFilmStripDrawer);
        drawers.back()->GetCatalog().SetCount(1);
        drawers.back()->GetCatalog().SetNormalImage(0, *strip, nullptr);
        drawers.back()->SetFrameCount(kKnobBenchFrames);
        drawers.back()->SetImageIndex(0);
        drawers.back()->FitSize();
    }
    MeasureFrames(state, [&](Zolva::Graphics::IDrawSurface& surface, int frame) {
        for (int i = 0; i < kKnobBenchCount; ++i)
        {
            const C2DPoint position = KnobBenchPosition(i);
            drawers[i]->SetFrameIndex(frame);
            surface.Translate(Zolva::Core::C2DVector(position.GetX(), position.GetY()));
            drawers[i]->Draw(surface, nullptr);
            surface.Translate(Zolva::Core::C2DVector(-position.GetX(), -position.GetY()));
        }
    });
}
BENCHMARK(KnobSkin_Reference)->Name("KnobSkin/Reference")->Unit(benchmark::kMillisecond);

// The skin's knobs: every knob's parameter changes (and with it its frame), then the whole tree is redrawn.
static void KnobSkin_FullRedraw(benchmark::State& state)
{
    CKnobBenchSkin skin;
    MeasureFrames(state, [&](Zolva::Graphics::IDrawSurface& surface, int frame) {
        for (int i = 0; i < kKnobBenchCount; ++i)
            skin.Param(i).SetValue(double(frame) / (kKnobBenchFrames - 1));
        skin.Root().GetRecursiveGraphics()->Draw(surface, nullptr);
    });
}
BENCHMARK(KnobSkin_FullRedraw)->Name("KnobSkin/FullRedraw")->Unit(benchmark::kMillisecond);

// One knob's parameter changes (and with it its frame); only its rectangle is redrawn.
static void KnobSkin_OneKnob(benchmark::State& state)
{
    CKnobBenchSkin skin;
    Zolva::Graphics::CSimple2DRegion region(
        C2DRectangle(KnobBenchPosition(kKnobBenchCount / 2), C2DSize(kKnobBenchSize, kKnobBenchSize)));
    MeasureFrames(state, [&](Zolva::Graphics::IDrawSurface& surface, int frame) {
        skin.Param(kKnobBenchCount / 2).SetValue(double(frame) / (kKnobBenchFrames - 1));
        skin.Root().GetRecursiveGraphics()->Draw(surface, &region);
    });
}
BENCHMARK(KnobSkin_OneKnob)->Name("KnobSkin/OneKnob")->Unit(benchmark::kMillisecond);
