// The parameter buttons, toggle switches and menu buttons, and the pushed state that every pushable widget
// publishes.

#include "Zolva/SkinEngine/GUI/Handler/CSkinElementProperties.h"

#include "Zolva/SkinEngine/Factory/CSkinModelFactory.h"
#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Widgets/Buttons/CGUIImageParamButton.h"
#include "Zolva/Widgets/Buttons/CGUIImageParamDropDownList.h"
#include "Zolva/Widgets/CPushableWidgetState.h"
#include "Zolva/Widgets/Invisible/CGUIInvisibleParamButton.h"
#include "Zolva/Widgets/Invisible/CGUIInvisibleParamDropDownList.h"
#include "Zolva/Widgets/Invisible/CGUIInvisibleParamToggleSwitch.h"
#include "Zolva/Widgets/Switches/CGUIImageParamToggleSwitch.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/SkinEngine/GUI/Handler/CElementPropertyPublisher.h"
#include "Zolva/SkinEngine/GUI/Handler/ControlElementSupport.h"

namespace Zolva {
namespace AppEngine {

namespace {

using DataModel::GUIWidgets::CPushableWidgetState;

// The pushed flag of a pushable widget's state.
typedef TElementProperty<CPushableWidgetState, bool> CPushedStateProperty;

} // namespace

bool CSkinElementProperties::ExposePushedState(CPushableWidgetState& state,
                                               const Containers::IConstNamedAttributes& attributes)
{
    const char* id = GetElementPropertyOwner(attributes);
    if (!id)
        return true;
    CElementPropertyPublisher publisher(m_pFactory->GetModel(), m_pFactory->GetRequiredIds(), id);
    return publisher.Publish("pushed", [&](const char*) {
        CPushedStateProperty* property =
            new CPushedStateProperty(&state, &CPushableWidgetState::IsPushed, &CPushableWidgetState::SetPushed,
                                     nullptr, nullptr, &state.GetPushedChangedEvent());
        SetElementPropertyDescriptor(property->GetDescriptor(), "Pushed", 0, 1, NewElementEnumTexts("up;down"),
                                     state.IsPushed() ? 1 : 0, DataModel::Objects::ParamTypeBoolean);
        // Read-only for the skin: only the widget's input pushes it.
        return static_cast<ISkinModel::ConnectedConstParam*>(property);
    });
}

} // namespace AppEngine
} // namespace Zolva
