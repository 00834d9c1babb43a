#pragma once

#include "Zolva/SkinEngine/GUI/Handler/SkinElementForwards.h"

namespace Zolva {
namespace AppEngine {

// The identifier attributes of an element: its targets bound to the model objects they name once the model is
// finished, and back to the placeholders when the skin disconnects; with the parameter control set-up that
// goes with a connected control. Not owned: the model factory, the skin data and the properties step. One per
// elements handler, used on the thread that loads the skin.
class CSkinElementConnections
{
public:
    CSkinElementConnections(CSkinModelFactory& factory, ISkinUI& skinData, CSkinElementProperties& properties)
        : m_pFactory(&factory), m_pSkinData(&skinData), m_pProperties(&properties)
    {}

    // Identifier attributes: the target is bound to the model object the attribute names once the model is
    // finished (a missing or mistyped object is reported then), and back to the skin model's placeholder of that
    // kind when the skin disconnects. Without the attribute nothing is queued: the target keeps its placeholder.
    // The attributes: prefix + "string_id", "param_id" (no prefix for the read-only parameter), prefix +
    // "param_id", prefix + "param_info_id", prefix + "curve_id", "surface_id", and "action" else "action_id".
    void ConnectConstString(Core::TIConnect<DataModel::Objects::IConstCaptureString>& target,
                            const Containers::IConstNamedAttributes& attributes, const char* prefix = nullptr);
    void ConnectString(Core::TIConnect<DataModel::Objects::ICaptureString>& target,
                       const Containers::IConstNamedAttributes& attributes, const char* prefix = nullptr);
    void ConnectConstParam(Core::TIConnect<DataModel::Objects::IConstCaptureParam>& target,
                           const Containers::IConstNamedAttributes& attributes);
    void ConnectParam(Core::TIConnect<DataModel::Objects::ICaptureParam>& target,
                      const Containers::IConstNamedAttributes& attributes, const char* prefix = nullptr);
    void ConnectParamInfo(DataModel::Controls::CParamViewerConfig& target,
                          const Containers::IConstNamedAttributes& attributes, const char* prefix = nullptr);
    void ConnectConstCurve(Core::TIConnect<DataModel::Objects::IConstCaptureCurve>& target,
                           const Containers::IConstNamedAttributes& attributes, const char* prefix = nullptr);
    void ConnectConstSurface(Core::TIConnect<DataModel::Objects::IConstCaptureSurface>& target,
                             const Containers::IConstNamedAttributes& attributes);
    void ConnectAction(Core::TIConnect<DataModel::Objects::IConstAction>& target,
                       const Containers::IConstNamedAttributes& attributes);
    // The control's viewer configuration (prefixed attributes), prefix + "fine_ratio" (default 10, at least 1)
    // and id.<prefix>value; the skin follows the control's gestures. The configuration's result AND the
    // value property's.
    bool ApplyParamControlAttributes(DataModel::Controls::CParamControl& control,
                                     const Containers::IConstNamedAttributes& attributes, const char* prefix);
    // The viewer configurations of the three axes, with the prefixes prefix + "x_", "y_" and "z_"; all results
    // ANDed.
    bool ApplyAxisViewerConfigs(DataModel::Controls::ISurfaceViewer& viewer,
                                const Containers::IConstNamedAttributes& attributes, const char* prefix);

private:
    CSkinModelFactory* m_pFactory;
    ISkinUI* m_pSkinData;
    CSkinElementProperties* m_pProperties;
};

} // namespace AppEngine
} // namespace Zolva
