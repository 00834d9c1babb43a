/*
 * Builds the two widgets that run an action when clicked, one drawn from images and one invisible,
 * from the attributes of their skin elements. The kElements table leads from an element name to
 * its begin method. Both begin methods follow the same path: open the style scope, create the
 * widget on the model's missing action, connect the action named by the attributes, settle the
 * size, expose the pushed state, attach the widget and register its action control with the skin
 * data. Failures are collected and returned at the end, so a failed step does not skip the later
 * ones.
 */
#include "Zolva/SkinEngine/GUI/Handler/Creators/CActionButtonElementCreator.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinWidgetAttach.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"
#include "Zolva/SkinEngine/GUI/Handler/ControlElementSupport.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Model/ISkinUI.h"
#include "Zolva/Widgets/Buttons/CGUIImageActionButton.h"
#include "Zolva/Widgets/Invisible/CGUIInvisibleActionButton.h"

namespace Zolva {
namespace AppEngine {

namespace {

// "execute_on_mouse_down" exactly "true".
bool IsActionButtonRunAtPress(const Containers::IConstNamedAttributes& attributes)
{
    return Containers::IsAttributeValue(attributes, "execute_on_mouse_down", "true");
}

} // namespace

// The header declares this array with a bound of 2, so a further row needs that bound raised as
// well. Both elements share EndWidgetElement and record the same two attributes.
const CActionButtonElementCreator::SElement CActionButtonElementCreator::kElements[] = {
    {"IMAGE_ACTION_BUTTON",
     &CActionButtonElementCreator::BeginImageActionButton,
     &CActionButtonElementCreator::EndWidgetElement,
     {"action_id", "action"}},
    {"INVISIBLE_ACTION_BUTTON",
     &CActionButtonElementCreator::BeginInvisibleActionButton,
     &CActionButtonElementCreator::EndWidgetElement,
     {"action_id", "action"}},
};

bool CActionButtonElementCreator::BeginImageActionButton(const Containers::IConstNamedAttributes& attributes)
{
    Handler().OpenStyleScope(attributes);
    DataModel::GUIWidgets::CGUIImageActionButton* button =
        new DataModel::GUIWidgets::CGUIImageActionButton(Factory().GetModel().GetMissingAction());
    Handler().GetConnections().ConnectAction(button->GetActionControl(), attributes);
    DataModel::GUIWidgets::CPushableImageWidgetGraphics& drawer = button->GetImageGraphics();
    // The images have to be in the drawer before FitSize, because the fitted size is what
    // AttachLightWidget receives below.
    Handler().GetImageLoader().ApplyStateImages(drawer.GetImageDrawer(), attributes);
    drawer.FitSize();
    const bool pushedResult =
        Handler().GetElementProperties().ExposePushedState(button->GetPushableState(), attributes);
    button->GetUserControl().SetExecuteOnMouseDown(IsActionButtonRunAtPress(attributes));
    // The two false arguments are the automatic width and height flags, so the cell keeps the size
    // of the images. The invisible button passes the flags of its box in the same places.
    const bool placed =
        Handler().GetWidgetAttach().AttachLightWidget(button, attributes, true, drawer.GetSize(), false, false, true);
    // Registered whatever the two results are, so a button whose exposure or placement failed is
    // still listed among the skin's controls.
    Handler().GetSkinData().AddControl(&button->GetActionControl());
    return pushedResult && placed;
}

bool CActionButtonElementCreator::BeginInvisibleActionButton(const Containers::IConstNamedAttributes& attributes)
{
    Handler().OpenStyleScope(attributes);
    DataModel::GUIWidgets::CGUIInvisibleActionButton* button =
        new DataModel::GUIWidgets::CGUIInvisibleActionButton(Factory().GetModel().GetMissingAction());
    Handler().GetConnections().ConnectAction(button->GetActionControl(), attributes);
    // With no images to measure, the size comes from the attributes alone. For example, width 80
    // without a height gives a size of 80 by 0 with only the height automatic, while a width of -5
    // gives a fixed width of 0.
    const ControlElements::SElementBox box = ControlElements::ReadElementBox(attributes);
    button->SetSize(box.m_Size);
    const bool pushedResult =
        Handler().GetElementProperties().ExposePushedState(button->GetPushableState(), attributes);
    button->GetUserControl().SetExecuteOnMouseDown(IsActionButtonRunAtPress(attributes));
    const bool placed = Handler().GetWidgetAttach().AttachLightWidget(button, attributes, true, box.m_Size,
                                                                      box.m_AutoWidth, box.m_AutoHeight, true);
    Handler().GetSkinData().AddControl(&button->GetActionControl());
    return pushedResult && placed;
}

} // namespace AppEngine
} // namespace Zolva
