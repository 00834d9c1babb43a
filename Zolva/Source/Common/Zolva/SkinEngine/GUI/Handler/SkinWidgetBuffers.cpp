/*
 * Charges the drawing buffers of a laid-out skin to one shared pixel budget and gathers the
 * refusals. The skin's light widgets reserve first, then its system widgets, so the order of the
 * lists decides who asks while there is still room. Each object receives the budget before its
 * reservation is requested.
 */
#include "Zolva/SkinEngine/GUI/Handler/SkinWidgetBuffers.h"

#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/GUI/LightWidgets/CBitmapLightWidget.h"
#include "Zolva/GUI/LightWidgets/CLightWidget.h"
#include "Zolva/GUI/LightWidgets/CLightWidgetAdapter.h"
#include "Zolva/GUI/OpenGL/COpenGLWidgetBase.h"
#include "Zolva/GUI/Widgets/CWidget.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinPictureBudget.h"
#include "Zolva/SkinEngine/GUI/SkinData/CGUISkinData.h"

#include <cstdio>
#include <memory>

namespace Zolva {
namespace AppEngine {

namespace {

// What the walk found refused: how many, and the size of the first.
struct SRefusals
{
    int m_Count = 0;
    Core::C2DSize m_First;

    void Note(bool admitted, const Core::C2DSize& size)
    {
        if (admitted)
            return;
        // The old count is compared, so only the first refusal stores its size: 10 x 10 refused,
        // then 20 x 20, leaves a count of 2 and 10 x 10.
        if (m_Count++ == 0)
            m_First = size;
    }
};

void PutLightWidget(GUI::ILightWidget* widget, const std::shared_ptr<Graphics::IPixelBudget>& budget,
                    SRefusals& refusals)
{
    auto* light = dynamic_cast<GUI::CLightWidget*>(widget);
    // A null widget also ends here, since dynamic_cast of null gives null; an adapter without a
    // root widget is thus skipped.
    if (!light)
        return;
    light->SetPixelBudget(budget);
    refusals.Note(light->ReserveBitmap(), light->GetSize());
    // The stretch cache is reserved apart from the widget's own bitmap, so one picture can add 2
    // to the count.
    if (auto* picture = dynamic_cast<GUI::LightWidgets::CBitmapLightWidget*>(light))
    {
        picture->m_ImageGraphics.SetPixelBudget(budget);
        refusals.Note(picture->m_ImageGraphics.ReserveStretchCache(), picture->GetSize());
    }
}

} // namespace

int PutWidgetBuffersInBudget(CGUISkinData& skinData, CSkinPictureBudget& budget, Core::IMessageLog* log)
{
    const std::shared_ptr<Graphics::IPixelBudget> shared = budget.GetSharedBudget();
    // Without a shared budget nothing is reserved, and the result is 0 just as when everything
    // fits.
    if (!shared)
        return 0;
    SRefusals refusals;
    for (GUI::ILightWidget* widget : skinData.GetLightWidgets())
        PutLightWidget(widget, shared, refusals);
    for (GUI::IChildCreate* created : skinData.GetSystemWidgets())
    {
        auto* widget = dynamic_cast<GUI::CWidget*>(created);
        if (!widget)
            continue;
        widget->SetPixelBudget(shared);
        if (auto* view = dynamic_cast<GUI::OpenGL::COpenGLWidgetBase*>(widget))
            refusals.Note(view->ReserveBuffers(), view->GetSize());
        else
            refusals.Note(widget->ReserveOffscreenBitmap(), widget->GetSize());
        // An adapter's root widget is charged in addition to the offscreen bitmap reserved for the
        // adapter itself.
        if (auto* adapter = dynamic_cast<GUI::CLightWidgetAdapter*>(widget))
            PutLightWidget(adapter->GetRootWidget(), shared, refusals);
    }
    if (refusals.m_Count != 0 && log)
    {
        char text[320];
        std::snprintf(text, sizeof(text),
                      "the skin's widgets and views would hold more than %llu pixels in buffers of their own beside "
                      "its pictures: %d of them are drawn without one (the first %d x %d pixels)",
                      budget.GetMaxPixels(), refusals.m_Count, refusals.m_First.GetWidth(),
                      refusals.m_First.GetHeight());
        log->AddMessage(Core::IMessageLog::kWarning, text, 0);
    }
    return refusals.m_Count;
}

} // namespace AppEngine
} // namespace Zolva
