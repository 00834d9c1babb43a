// The identifier attributes that bind widgets to model objects, and the attributes of parameter controls.

#include "Zolva/SkinEngine/GUI/Handler/CSkinElementConnections.h"

#include "Zolva/SkinEngine/Factory/CSkinModelFactory.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinElementProperties.h"
#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/DataModel/Controls/CParamControl.h"
#include "Zolva/DataModel/Controls/ISurfaceViewer.h"
#include "Zolva/SkinEngine/Factory/SkinConnectionCommands.h"
#include "Zolva/SkinEngine/Model/ISkinUI.h"

#include <algorithm>

namespace Zolva {
namespace AppEngine {

namespace {

// prefix + name.
Core::CCharString PrefixedConnectionName(const char* prefix, const char* name)
{
    // A null prefix counts as empty: "x_" with "param_id" gives "x_param_id", null gives
    // "param_id". The string is returned by value, so callers may use its text only within the
    // statement that builds it.
    Core::CCharString full(prefix ? prefix : "");
    full.Append(name);
    return full;
}

template <class I>
void QueueObjectConnection(CSkinModelFactory& factory, ISkinUI& skinData, Core::TIConnect<I>& target,
                           const char* id)
{
    // Returning before either command is queued keeps them paired: a target that is not linked
    // gets no disconnect command.
    if (!id)
        return;
    // The lookup is deferred because the named object may not be in the dictionary yet while the
    // elements are still being read.
    factory.AddLinkCommand(NewConnectObjectCommand<I>(factory.GetObjectsDictionary(), target, id));
    // This command takes the model rather than the dictionary, since the placeholder it puts back
    // comes from the model.
    skinData.AddDisconnectCommand(NewDisconnectObjectCommand<I>(factory.GetModel(), target));
}

} // namespace

void CSkinElementConnections::ConnectConstString(Core::TIConnect<DataModel::Objects::IConstCaptureString>& target,
                                                const Containers::IConstNamedAttributes& attributes,
                                                const char* prefix)
{
    // The same attribute serves the read-only and the writable string; the target's type alone
    // makes the difference between this method and ConnectString.
    QueueObjectConnection(*m_pFactory, *m_pSkinData, target,
                          attributes.GetValue(PrefixedConnectionName(prefix, "string_id").GetString()));
}

void CSkinElementConnections::ConnectString(Core::TIConnect<DataModel::Objects::ICaptureString>& target,
                                           const Containers::IConstNamedAttributes& attributes, const char* prefix)
{
    QueueObjectConnection(*m_pFactory, *m_pSkinData, target,
                          attributes.GetValue(PrefixedConnectionName(prefix, "string_id").GetString()));
}

void CSkinElementConnections::ConnectConstParam(Core::TIConnect<DataModel::Objects::IConstCaptureParam>& target,
                                               const Containers::IConstNamedAttributes& attributes)
{
    QueueObjectConnection(*m_pFactory, *m_pSkinData, target, attributes.GetValue("param_id"));
}

void CSkinElementConnections::ConnectParam(Core::TIConnect<DataModel::Objects::ICaptureParam>& target,
                                          const Containers::IConstNamedAttributes& attributes, const char* prefix)
{
    QueueObjectConnection(*m_pFactory, *m_pSkinData, target,
                          attributes.GetValue(PrefixedConnectionName(prefix, "param_id").GetString()));
}

void CSkinElementConnections::ConnectParamInfo(DataModel::Controls::CParamViewerConfig& target,
                                              const Containers::IConstNamedAttributes& attributes,
                                              const char* prefix)
{
    // The target is a whole viewer configuration, not a TIConnect, so the template above does not
    // fit. The same rules are repeated by hand: no id queues nothing, and an id queues both
    // commands.
    const char* id = attributes.GetValue(PrefixedConnectionName(prefix, "param_info_id").GetString());
    if (!id)
        return;
    m_pFactory->AddLinkCommand(NewConnectParamInfoCommand(m_pFactory->GetObjectsDictionary(), target, id));
    m_pSkinData->AddDisconnectCommand(NewDisconnectParamInfoCommand(m_pFactory->GetModel(), target));
}

void CSkinElementConnections::ConnectConstCurve(Core::TIConnect<DataModel::Objects::IConstCaptureCurve>& target,
                                               const Containers::IConstNamedAttributes& attributes,
                                               const char* prefix)
{
    QueueObjectConnection(*m_pFactory, *m_pSkinData, target,
                          attributes.GetValue(PrefixedConnectionName(prefix, "curve_id").GetString()));
}

void CSkinElementConnections::ConnectConstSurface(Core::TIConnect<DataModel::Objects::IConstCaptureSurface>& target,
                                                 const Containers::IConstNamedAttributes& attributes)
{
    QueueObjectConnection(*m_pFactory, *m_pSkinData, target, attributes.GetValue("surface_id"));
}

void CSkinElementConnections::ConnectAction(Core::TIConnect<DataModel::Objects::IConstAction>& target,
                                           const Containers::IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetValue("action");
    // "action" wins whenever it is present, even when empty, because only a null value falls
    // through to "action_id".
    QueueObjectConnection(*m_pFactory, *m_pSkinData, target, id ? id : attributes.GetValue("action_id"));
}

bool CSkinElementConnections::ApplyParamControlAttributes(DataModel::Controls::CParamControl& control,
                                                         const Containers::IConstNamedAttributes& attributes,
                                                         const char* prefix)
{
    // Both results are kept in variables and combined at the end, so a failed configuration does
    // not stop the steps after it: the fine ratio is still set, the value still exposed and the
    // control still registered.
    const bool configResult = m_pProperties->ParseParamViewerConfig(control, attributes, prefix);
    // A missing attribute gives 10, while "0" or "-5" is raised to 1, so the control does not
    // receive a ratio of zero or less.
    control.SetFineRatio(
        std::max(1, Containers::GetIntAttribute(attributes, PrefixedConnectionName(prefix, "fine_ratio").GetString(),
                                                10)));
    const bool valueResult = m_pProperties->ExposeControlValue(control, attributes, prefix);
    // The control is registered whatever the two results are, and by address, so the skin data
    // sees the caller's object.
    m_pSkinData->AddControl(&control);
    return configResult && valueResult;
}

bool CSkinElementConnections::ApplyAxisViewerConfigs(DataModel::Controls::ISurfaceViewer& viewer,
                                                    const Containers::IConstNamedAttributes& attributes,
                                                    const char* prefix)
{
    // The axis letter follows the caller's prefix: "a_" leads to attributes starting with "a_x_".
    // The temporary name lasts until the call returns. As above, separate variables let every axis
    // be parsed even when an earlier one fails; chaining the calls with && would skip the rest.
    const bool x = m_pProperties->ParseParamViewerConfig(viewer.GetXAxisConfig(), attributes,
                                          PrefixedConnectionName(prefix, "x_").GetString());
    const bool y = m_pProperties->ParseParamViewerConfig(viewer.GetYAxisConfig(), attributes,
                                          PrefixedConnectionName(prefix, "y_").GetString());
    // The "z_" attributes configure the value axis, the one the surface's values are shown on.
    const bool z = m_pProperties->ParseParamViewerConfig(viewer.GetValueAxisConfig(), attributes,
                                          PrefixedConnectionName(prefix, "z_").GetString());
    return x && y && z;
}

} // namespace AppEngine
} // namespace Zolva
