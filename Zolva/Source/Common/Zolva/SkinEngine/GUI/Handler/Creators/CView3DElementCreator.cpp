/*
 * Builds 3D views from skin elements and fills them with curves, surfaces, grids and scripted
 * objects. The handler's 3D container stack ties the elements together: a view pushes its root
 * object, each object element adds itself to the top entry and pushes itself, and each end pops
 * one entry. A refused element pushes null, which keeps begin and end balanced and makes the
 * elements inside it fail as well. With an owner id, an element also publishes its settings as
 * model properties. A pre-pass handler asks for the viewpoint properties of persistent views
 * before the elements are built.
 */
#include "Zolva/SkinEngine/GUI/Handler/Creators/CView3DElementCreator.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinWidgetAttach.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinAttributeVocabulary.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/DataModel/Objects/Actions/CAction.h"
#include "Zolva/DataModel/Objects/Descriptors/CStringInfo.h"
#include "Zolva/DataModel/Objects/ValueTexts/CEnumToText.h"
#include "Zolva/GUI/OpenGL/C3DColorSurface.h"
#include "Zolva/GUI/OpenGL/C3DCompositeObject.h"
#include "Zolva/GUI/OpenGL/C3DGrid.h"
#include "Zolva/GUI/OpenGL/C3DXYZCurves.h"
#include "Zolva/GUI/OpenGL/CGUI3DObjectViewer.h"
#include "Zolva/Graphics/Fonts/CSharedFont.h"
#include "Zolva/SkinEngine/Factory/TModelPlaceholder.h"
#include "Zolva/SkinEngine/GUI/Handler/C3DGLScriptObject.h"
#include "Zolva/SkinEngine/GUI/Handler/C3DItemObjectHolder.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"
#include "Zolva/SkinEngine/GUI/Handler/GraphElementSteps.h"
#include "Zolva/SkinEngine/GUI/Handler/TLimitedElementProperty.h"
#include "Zolva/SkinEngine/Model/ISkinUI.h"
#include "Zolva/SkinEngine/Script/IAppScriptEngine.h"
#include <algorithm>
#include <climits>

namespace Zolva {
namespace AppEngine {

namespace {

using GUI::OpenGL::COpenGLWidget;
using GUI::OpenGL::I3DObject;

// A number of the view (an axis ratio, a rotation or a translation); the viewpoint ones follow the view's
// change events and report its drags as captures.
typedef TElementProperty<COpenGLWidget, float> CView3DNumberProperty;
// A text of the view's OpenGL driver.
typedef DataModel::TConstCaptureValueWrapper<GUI::OpenGL::COpenGLWidgetBase, DataModel::Objects::IConstStringInfo,
                                             DataModel::Objects::CStringInfo, const char*, Core::IEventProvider>
    CView3DDriverTextProperty;
typedef TElementProperty<I3DObject, float> C3DObjectOpacityProperty;
// Takes a lower and an upper bound besides the getter and setter; BeginXYCurves3D passes 0 and
// kMaxVertices.
typedef TLimitedElementProperty<DataModel::GUIWidgets::C3DXYZCurves, int> C3DCurvesCountProperty;
typedef TElementProperty<DataModel::GUIWidgets::C3DColorSurface, int> C3DSurfaceStyleProperty;

const char* const k3DObjectOutsideViewer = "Cannot create 3D Object outside of a 3D Viewer";

// Without a log the error is dropped silently, so callers must still signal the refusal through
// the stack and their result.
void Report3DElementError(Core::IMessageLog* log, const char* text)
{
    if (log)
        log->AddMessage(Core::IMessageLog::kError, text, 0);
}

// The 3D object that receives the next 3D object element: the top of the 3D container stack (null inside a
// refused 3D element), else the base state's. Null is reported, and the element's entry (null) is pushed so that
// its end pops what it pushed.
I3DObject* Open3DObjectParent(CSkinUIElementsHandler& handler)
{
    // With an empty stack the base state's container is used, which is how the elements of a
    // collection item reach the enclosing view. A null top entry is not skipped in favour of an
    // outer one, so everything nested in a refused element is refused too.
    std::vector<I3DObject*>& stack = handler.Get3DContainerStack();
    I3DObject* container = stack.empty() ? handler.GetBaseState().m_p3DContainer : stack.back();
    if (!container)
    {
        Report3DElementError(handler.GetMessageLog(), k3DObjectOutsideViewer);
        stack.push_back(nullptr);
    }
    return container;
}

// The object becomes the container's last child and the container of the elements inside its element. Put in
// the base state's container (a collection item's object in the enclosing view), it still belongs to the item:
// the item's model takes it out of the container and deletes it when the item goes.
void Open3DObject(CSkinUIElementsHandler& handler, I3DObject& container, I3DObject* object)
{
    container.AddChild(object);
    std::vector<I3DObject*>& stack = handler.Get3DContainerStack();
    // This test must come before the push below, after which the stack is never empty. An empty
    // stack means that the container came from the base state; only then is a holder handed to the
    // model.
    if (stack.empty())
        if (GUI::OpenGL::C3DObjectBase* base = dynamic_cast<GUI::OpenGL::C3DObjectBase*>(&container))
            handler.GetSkinData().GetSkinModel().AdoptObject(new C3DItemObjectHolder(*base, object));
    stack.push_back(object);
}

// Where a 3D object reports what it cannot draw, for the object's whole life: the log of a skin's handler (its
// window's), none in a collection item, whose handler's log goes when the item is built.
Core::IMessageLog* Get3DObjectMessageLog(const CSkinUIElementsHandler& handler)
{
    return handler.GetParentSkinData() ? nullptr : handler.GetMessageLog();
}

// The points of a 3D curve as the object may draw them.
int Limit3DCurvePositionsCount(int count)
{
    // A count of -5 becomes 0, and one above kMaxVertices becomes kMaxVertices. The cast gives
    // both arguments of std::min the same type.
    return std::min(std::max(count, 0), static_cast<int>(DataModel::GUIWidgets::C3DXYZCurves::kMaxVertices));
}

// One viewpoint coordinate of the view: its property suffix, getter, setter and change event.
struct SView3DViewpointAxis
{
    const char* m_Suffix;
    float (COpenGLWidget::*m_Getter)() const;
    void (COpenGLWidget::*m_Setter)(float);
    Core::IEventProvider& (COpenGLWidget::*m_ChangedEvent)();
};

// Each row must keep its suffix, getter, setter and event on the same axis, since BeginView3D
// publishes whatever a row combines. The suffixes carry no leading dot, unlike those in
// PreParseView3D.
const SView3DViewpointAxis kView3DViewpointAxes[] = {
    {"transform.rx", &COpenGLWidget::GetRotationX, &COpenGLWidget::SetRotationX,
     &COpenGLWidget::GetXRotationChangedEvent},
    {"transform.ry", &COpenGLWidget::GetRotationY, &COpenGLWidget::SetRotationY,
     &COpenGLWidget::GetYRotationChangedEvent},
    {"transform.rz", &COpenGLWidget::GetRotationZ, &COpenGLWidget::SetRotationZ,
     &COpenGLWidget::GetZRotationChangedEvent},
    {"transform.tx", &COpenGLWidget::GetTranslationX, &COpenGLWidget::SetTranslationX,
     &COpenGLWidget::GetXTranslationChangedEvent},
    {"transform.ty", &COpenGLWidget::GetTranslationY, &COpenGLWidget::SetTranslationY,
     &COpenGLWidget::GetYTranslationChangedEvent},
    {"transform.tz", &COpenGLWidget::GetTranslationZ, &COpenGLWidget::SetTranslationZ,
     &COpenGLWidget::GetZTranslationChangedEvent},
};

// The range of a viewpoint coordinate's property: degrees for the rotations, the scene's reach for the
// translations (z only in front of the viewer).
void GetView3DViewpointRange(const char* suffix, double& minimum, double& maximum)
{
    // The positions rely on the ten characters of "transform.": in "transform.tz" index 10 is 't'
    // and index 11 is 'z', which gives -20 to 0. In "transform.rx" index 10 is 'r', which gives
    // -180 to 180 whatever the axis. A suffix of another form must not be passed.
    const char axisKind = suffix[10];
    const char axis = suffix[11];
    if (axisKind == 'r')
    {
        minimum = -180;
        maximum = 180;
    }
    else if (axis == 'z')
    {
        minimum = -20;
        maximum = 0;
    }
    else
    {
        minimum = -10;
        maximum = 10;
    }
}

// A number of the view under the suffix, real, minimum .. maximum, its default the value now; with a change
// event it follows the view, with the capture the view's drags.
bool PublishView3DNumber(CElementPropertyPublisher& publisher, const char* suffix, COpenGLWidget& view,
                         float (COpenGLWidget::*getter)() const, void (COpenGLWidget::*setter)(float), double minimum,
                         double maximum, Core::IEventProvider* changedEvent, Core::ICapture* capture)
{
    // The lambda refers to this function's parameters, so it is valid only while Publish runs.
    // Without a capture both gesture events are null, as for the axis ratios.
    return publisher.Publish(suffix, [&](const char* propertyId) {
        CView3DNumberProperty* property = new CView3DNumberProperty(
            &view, getter, setter, nullptr, nullptr, changedEvent, capture ? &capture->GetBeginCaptureEvent() : nullptr,
            capture ? &capture->GetEndCaptureEvent() : nullptr);
        SetElementPropertyDescriptor(property->GetDescriptor(), propertyId, minimum, maximum, nullptr, (view.*getter)(),
                                     DataModel::Objects::ParamTypeReal);
        return property;
    });
}

bool PublishView3DDriverText(CElementPropertyPublisher& publisher, const char* suffix,
                             GUI::OpenGL::COpenGLWidgetBase& view,
                             const char* (GUI::OpenGL::COpenGLWidgetBase::*getter)() const)
{
    // Only a getter is passed and only the name is set in the descriptor, so the text can be read
    // through the property but not changed.
    return publisher.Publish(suffix, [&](const char* propertyId) {
        CView3DDriverTextProperty* property = new CView3DDriverTextProperty(&view, getter);
        property->GetDescriptor().SetName(propertyId);
        return property;
    });
}

} // namespace

// The four object elements share one end method because each leaves exactly one stack entry. The
// listed ids are the model objects they connect to. VIEW_3D lists none; its required ids depend on
// persistent_viewpoint and come from PreParseView3D.
const CView3DElementCreator::SElement CView3DElementCreator::kElements[] = {
    {"VIEW_3D", &CView3DElementCreator::BeginView3D, &CView3DElementCreator::EndView3D, {}},
    {"XY_CURVES_3D",
     &CView3DElementCreator::BeginXYCurves3D,
     &CView3DElementCreator::End3DObject,
     {"x_curve_id", "y_curve_id"}},
    {"COLOR_SURFACE_3D",
     &CView3DElementCreator::BeginColorSurface3D,
     &CView3DElementCreator::End3DObject,
     {"surface_id"}},
    {"GRID_3D",
     &CView3DElementCreator::BeginGrid3D,
     &CView3DElementCreator::End3DObject,
     {"x_param_info_id", "y_param_info_id", "z_param_info_id"}},
    {"GL_OBJECT_3D", &CView3DElementCreator::BeginGLObject3D, &CView3DElementCreator::End3DObject, {}},
};

// The table can only name attributes that hold ids, while a persistent view needs ids composed
// from its own. The base registration therefore runs first and a dedicated VIEW_3D handler is
// added to it.
void CView3DElementCreator::RegisterPreParseElements(CSkinParser& parser)
{
    TSkinElementCreator::RegisterPreParseElements(parser);
    parser.AddElementHandler(
        "VIEW_3D", new Core::TArgReturnCommand<CView3DElementCreator, bool, const Containers::IConstNamedAttributes&>(
                       this, &CView3DElementCreator::PreParseView3D));
}

// Marks all six viewpoint properties of a persistent view as required, even if no other element
// refers to them. BeginView3D makes a property persistent only when its id is in the required set,
// so this must run before it.
bool CView3DElementCreator::PreParseView3D(const Containers::IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetValue("id");
    if (!id || !*id || !Containers::IsAttributeValue(attributes, "persistent_viewpoint", "true"))
        return true;
    for (const char* suffix :
         {".transform.tx", ".transform.ty", ".transform.tz", ".transform.rx", ".transform.ry", ".transform.rz"})
    {
        Core::CCharString required(id);
        // The suffix is appended directly to the id, hence its leading dot: the id "scope" gives
        // "scope.transform.tx".
        required.Append(suffix);
        Factory().GetRequiredIds().Add(required.GetString());
    }
    return true;
}

bool CView3DElementCreator::BeginView3D(const Containers::IConstNamedAttributes& attributes)
{
    // The scope is opened before the refusal test, so a refused view has one too, and EndView3D
    // closes it on both of its paths.
    Handler().OpenStyleScope(attributes);
    // Inside any 3D element (a view, a refused one, or a collection standing in a view) a view is refused.
    if (!Handler().Get3DContainerStack().empty() || Handler().GetBaseState().m_p3DContainer)
    {
        Report3DElementError(Handler().GetMessageLog(), "Cannot instantiate a 3D viewer within another");
        Handler().Get3DContainerStack().push_back(nullptr);
        return false;
    }
    GUI::OpenGL::C3DCompositeObject* root = new GUI::OpenGL::C3DCompositeObject();
    // The root is on the stack before the attributes are processed, so a later failure still
    // counts as an accepted view in EndView3D.
    Handler().Get3DContainerStack().push_back(root);
    GUI::OpenGL::CGUI3DObjectViewer* view = new GUI::OpenGL::CGUI3DObjectViewer(root);

    view->SetXRatio(Containers::GetFloatAttribute(attributes, "x_ratio", 1.0f));
    view->SetYRatio(Containers::GetFloatAttribute(attributes, "y_ratio", 1.0f));
    view->SetZRatio(Containers::GetFloatAttribute(attributes, "z_ratio", 1.0f));
    view->SetDefaultTranslationX(Containers::GetFloatAttribute(attributes, "transform.tx", 0.0f));
    view->SetDefaultTranslationY(Containers::GetFloatAttribute(attributes, "transform.ty", 0.0f));
    view->SetDefaultTranslationZ(Containers::GetFloatAttribute(attributes, "transform.tz", -2.0f));
    view->SetDefaultRotationX(Containers::GetFloatAttribute(attributes, "transform.rx", 0.0f));
    view->SetDefaultRotationY(Containers::GetFloatAttribute(attributes, "transform.ry", 0.0f));
    view->SetDefaultRotationZ(Containers::GetFloatAttribute(attributes, "transform.rz", 0.0f));
    // The reset follows the six defaults so that the view starts from the viewpoint the attributes
    // give. It must also precede publishing, because PublishView3DNumber takes the current values
    // as the property defaults. The default z translation of -2 lies inside its published range of
    // -20 to 0.
    view->ResetView();

    const int width = Containers::GetIntAttribute(attributes, "width", -1);
    const int height = Containers::GetIntAttribute(attributes, "height", -1);
    // -1 stretches with the layout; no negative size reaches the view.
    const Core::C2DSize size(std::max(0, width), std::max(0, height));
    view->SetSize(size);
    const bool persistentViewpoint = Containers::IsAttributeValue(attributes, "persistent_viewpoint", "true");

    bool result = true;
    if (const char* id = GetElementPropertyOwner(attributes))
    {
        CElementPropertyPublisher publisher(Factory().GetModel(), Factory().GetRequiredIds(), id);
        // Here and below the call stands left of "&& result", so one failed property does not keep
        // the others from being published.
        result = PublishView3DNumber(publisher, "x_ratio", *view, &COpenGLWidget::GetXRatio, &COpenGLWidget::SetXRatio,
                                     0, 1, nullptr, nullptr) &&
                 result;
        result = PublishView3DNumber(publisher, "y_ratio", *view, &COpenGLWidget::GetYRatio, &COpenGLWidget::SetYRatio,
                                     0, 1, nullptr, nullptr) &&
                 result;
        result = PublishView3DNumber(publisher, "z_ratio", *view, &COpenGLWidget::GetZRatio, &COpenGLWidget::SetZRatio,
                                     0, 1, nullptr, nullptr) &&
                 result;

        // The same capture is registered with the skin data and passed to the six viewpoint
        // properties, so their begin and end events come from the view's own drags.
        Handler().GetSkinData().AddControl(&view->GetCapture());
        for (const SView3DViewpointAxis& axis : kView3DViewpointAxes)
        {
            double minimum = 0;
            double maximum = 0;
            GetView3DViewpointRange(axis.m_Suffix, minimum, maximum);
            result = PublishView3DNumber(publisher, axis.m_Suffix, *view, axis.m_Getter, axis.m_Setter, minimum,
                                         maximum, &((*view).*axis.m_ChangedEvent)(), &view->GetCapture()) &&
                     result;
            const Core::CCharString propertyId = ElementPropertyId(id, nullptr, axis.m_Suffix);
            // Both conditions are needed: the attribute asks for persistence, and the id must be
            // among the required ones that the pre-pass filled in.
            if (persistentViewpoint && Factory().GetRequiredIds().Contains(propertyId.GetString()))
                Factory().AddPersistentId(propertyId.GetString());
        }

        result =
            PublishView3DDriverText(publisher, "vendor", *view, &GUI::OpenGL::COpenGLWidgetBase::GetVendor) && result;
        result = PublishView3DDriverText(publisher, "renderer", *view, &GUI::OpenGL::COpenGLWidgetBase::GetRenderer) &&
                 result;
        result =
            PublishView3DDriverText(publisher, "version", *view, &GUI::OpenGL::COpenGLWidgetBase::GetVersion) && result;
    }

    result = Handler().GetWidgetAttach().ApplySystemWidgetAttributes(*view, attributes) && result;
    // The attach runs even if publishing or the attributes failed, because EndView3D pops a widget
    // pair for every view whose root is on the stack.
    result = Handler().GetWidgetAttach().AttachSystemWidget(view, attributes, size, width == -1, height == -1, true) &&
             result;
    return result;
}

bool CView3DElementCreator::EndView3D()
{
    // The top entry is read before it is popped: non-null is the root of an accepted view, null
    // marks a refused one. Object elements inside have popped their own entries by now.
    const bool accepted = !Handler().Get3DContainerStack().empty() && Handler().Get3DContainerStack().back();
    if (!Handler().Get3DContainerStack().empty())
        Handler().Get3DContainerStack().pop_back();
    if (accepted)
    {
        // Only an accepted view was attached, so only it has a widget pair to remove; popping one
        // for a refused view would take the enclosing widget's.
        Handler().PopWidgetPair();
        Handler().PopElementScope();
        return true;
    }
    // A refused view opened its style scope only.
    if (!Handler().GetFontStack().empty())
        Handler().GetFontStack().pop_back();
    if (!Handler().GetTextColorStack().empty())
        Handler().GetTextColorStack().pop_back();
    return true;
}

bool CView3DElementCreator::BeginXYCurves3D(const Containers::IConstNamedAttributes& attributes)
{
    I3DObject* container = Open3DObjectParent(Handler());
    // Open3DObjectParent has already pushed the null entry, so a second push here would leave one
    // behind after End3DObject.
    if (!container)
        return false;
    typedef DataModel::GUIWidgets::C3DXYZCurves C3DXYZCurves;
    DataModel::Objects::IConstCaptureCurve& placeholder = Factory().GetModel().GetMissingCurve();
    // Both axes start on the same missing-curve placeholder, and the two connections queued below
    // bind them separately through the "x_" and "y_" prefixes.
    C3DXYZCurves* curves = new C3DXYZCurves(placeholder, placeholder);
    curves->SetMessageLog(Get3DObjectMessageLog(Handler()));
    // Once opened, the object belongs to the container and sits on the stack, so the attribute
    // failures below return false without deleting or popping anything.
    Open3DObject(Handler(), *container, curves);

    bool result = Apply3DObjectAttributes(*curves, attributes);
    Handler().GetConnections().ConnectConstCurve(curves->GetXCurveViewer(), attributes, "x_");
    Handler().GetConnections().ConnectConstCurve(curves->GetYCurveViewer(), attributes, "y_");
    result = Handler().ApplyCurveViewerAttributes(curves->GetXCurveViewer(), attributes, "x_curve.") && result;
    result = Handler().ApplyCurveViewerAttributes(curves->GetYCurveViewer(), attributes, "y_curve.") && result;
    // This element opens no style scope of its own, so the fallback is the text colour in force
    // around it.
    curves->SetColor(Containers::GetColorAttribute(attributes, "color", Handler().GetCurrentTextColor()));
    curves->SetPositionsCount(
        Limit3DCurvePositionsCount(Containers::GetIntAttribute(attributes, "positions_count", 1024)));

    if (const char* id = GetElementPropertyOwner(attributes))
    {
        CElementPropertyPublisher publisher(Factory().GetModel(), Factory().GetRequiredIds(), id);
        result = publisher.Publish("positions_count", [&](const char* propertyId) {
            C3DCurvesCountProperty* property =
                new C3DCurvesCountProperty(curves, &C3DXYZCurves::GetPositionsCount, &C3DXYZCurves::SetPositionsCount,
                                           0, C3DXYZCurves::kMaxVertices);
            // The descriptor states a range up to INT_MAX, while the property itself is given
            // kMaxVertices as its upper bound. The default is the count read back from the object,
            // after the limit was applied.
            SetElementPropertyDescriptor(property->GetDescriptor(), propertyId, 0, INT_MAX, nullptr,
                                         curves->GetPositionsCount(), DataModel::Objects::ParamTypeInteger);
            return property;
        }) && result;
    }
    return result;
}

// Follows the same steps as the curves: find the container, build on the model's placeholder, open
// the object, then apply attributes and queue the connection.
bool CView3DElementCreator::BeginColorSurface3D(const Containers::IConstNamedAttributes& attributes)
{
    I3DObject* container = Open3DObjectParent(Handler());
    if (!container)
        return false;
    typedef DataModel::GUIWidgets::C3DColorSurface C3DColorSurface;
    C3DColorSurface* surface = new C3DColorSurface(Factory().GetModel().GetMissingSurface());
    surface->SetMessageLog(Get3DObjectMessageLog(Handler()));
    Open3DObject(Handler(), *container, surface);

    bool result = Apply3DObjectAttributes(*surface, attributes);
    Handler().GetConnections().ConnectConstSurface(surface->GetSurfaceViewer(), attributes);
    result =
        Handler().GetConnections().ApplyAxisViewerConfigs(surface->GetSurfaceViewer(), attributes, nullptr) && result;
    // Without colour attributes the surface runs from black at the low end to white at the high
    // end.
    surface->SetLowColor(Containers::GetColorAttribute(attributes, "low_color", Core::CRGBColor(0, 0, 0)));
    surface->SetHighColor(Containers::GetColorAttribute(attributes, "high_color", Core::CRGBColor(255, 255, 255)));
    surface->SetDrawStyle(CSkinAttributeVocabulary::ParseDrawStyle(attributes, nullptr));

    if (const char* id = GetElementPropertyOwner(attributes))
    {
        CElementPropertyPublisher publisher(Factory().GetModel(), Factory().GetRequiredIds(), id);
        result = publisher.Publish("draw_style", [&](const char* propertyId) {
            C3DSurfaceStyleProperty* property = new C3DSurfaceStyleProperty(
                surface, &C3DColorSurface::GetDrawStyle, &C3DColorSurface::SetDrawStyle, nullptr, nullptr);
            // The range 1 to 2 matches the two names, and the 1 passed to CEnumToText matches the
            // range's minimum. A new style needs both the list and the maximum extended.
            SetElementPropertyDescriptor(property->GetDescriptor(), propertyId, 1, 2,
                                         new DataModel::Objects::CEnumToText("wireframe;solid", 1),
                                         surface->GetDrawStyle(), DataModel::Objects::ParamTypeInteger);
            return property;
        }) && result;
    }
    return result;
}

bool CView3DElementCreator::BeginGrid3D(const Containers::IConstNamedAttributes& attributes)
{
    I3DObject* container = Open3DObjectParent(Handler());
    if (!container)
        return false;
    const DataModel::Objects::IConstParamInfo& placeholder =
        TModelPlaceholder<DataModel::Objects::IConstParamInfo>::Get(Factory().GetModel());
    // All three axes share one placeholder until the loop below queues a connection for each
    // axis's own config.
    GUI::OpenGL::C3DGrid* grid = new GUI::OpenGL::C3DGrid(placeholder, placeholder, placeholder);
    Open3DObject(Handler(), *container, grid);

    bool result = Apply3DObjectAttributes(*grid, attributes);
    static const char* const axisPrefixes[] = {"x_", "y_", "z_"};
    for (int axis = 0; axis < 3; ++axis)
    {
        // The prefix selects the attributes of one axis, so axis 0 uses "x_" and its connection
        // the recorded "x_param_info_id". A failed config does not stop the later axes or the
        // connection.
        result = Handler().GetElementProperties().ParseParamViewerConfig(grid->GetConfig(axis), attributes,
                                                                         axisPrefixes[axis]) &&
                 result;
        Handler().GetConnections().ConnectParamInfo(grid->GetConfig(axis), attributes, axisPrefixes[axis]);
    }
    return result;
}

bool CView3DElementCreator::BeginGLObject3D(const Containers::IConstNamedAttributes& attributes)
{
    I3DObject* container = Open3DObjectParent(Handler());
    if (!container)
        return false;
    IAppScriptEngine* engine = Factory().GetScriptEngine();
    if (!engine)
    {
        // The Error fails the load; the element itself goes on as accepted.
        Report3DElementError(Handler().GetMessageLog(), "no script engine available, cannot use script.");
        Handler().Get3DContainerStack().push_back(nullptr);
        return true;
    }
    // An absent and an empty script are refused alike. As with the missing engine, a null entry is
    // pushed because End3DObject will pop one, and Open3DObjectParent pushes only when it finds no
    // container.
    const char* script = attributes.GetValue("render_script");
    if (!script || !*script)
    {
        Report3DElementError(Handler().GetMessageLog(), "render_script attribute is empty");
        Handler().Get3DContainerStack().push_back(nullptr);
        return false;
    }
    const char* id = attributes.GetValue("id");
    // The extension is enabled before the snippet is compiled, so the script has it from the
    // start.
    engine->EnableExtension("OpenGL");
    C3DGLScriptObject* object = new C3DGLScriptObject(engine->CompileSnippet(script, id));
    Open3DObject(Handler(), *container, object);
    const bool result = Apply3DObjectAttributes(*object, attributes);
    // Unloading the skin takes the render command from the object before the script engine goes.
    Factory().GetModel().AddConnection(object, false);

    if (const char* owner = GetElementPropertyOwner(attributes))
    {
        const Core::CCharString actionId = ElementPropertyId(owner, nullptr, "Invalidate");
        // The action is created only when its id is among the required ones. Running it calls
        // NotifyIfVisible on the object.
        if (Factory().GetRequiredIds().Contains(actionId.GetString()))
        {
            DataModel::Objects::CAction* action = new DataModel::Objects::CAction(
                new Core::TCommand<GUI::OpenGL::C3DObjectBase>(object, &GUI::OpenGL::C3DObjectBase::NotifyIfVisible),
                true);
            action->GetInfo().SetName("Invalidate");
            // A connection of the model, so that unloading the skin takes the command (which refers to the object)
            // away before the view and its objects go.
            Factory().GetModel().AddConnectedAction(actionId.GetString(), action, &Factory().GetRequiredIds(), true);
        }
    }
    return result;
}

// Pops the single entry its begin left, whether the object or the null of a refused element, and
// so makes the enclosing object the container again.
bool CView3DElementCreator::End3DObject()
{
    if (!Handler().Get3DContainerStack().empty())
        Handler().Get3DContainerStack().pop_back();
    return true;
}

// Applies the settings common to all 3D objects and, with an owner id, publishes opacity and
// visibility. The attributes take effect even without an id; publishing is then skipped and the
// result is true.
bool CView3DElementCreator::Apply3DObjectAttributes(GUI::OpenGL::I3DObject& object,
                                                    const Containers::IConstNamedAttributes& attributes)
{
    object.SetOpacity(Containers::GetFloatAttribute(attributes, "opacity", 1.0f));
    // Only the value "false" hides the object; an absent attribute leaves it visible.
    object.SetVisible(!Containers::IsAttributeValue(attributes, "visible", "false"));
    object.SetPosition(Containers::GetFloatAttribute(attributes, "x_position", 0.0f),
                       Containers::GetFloatAttribute(attributes, "y_position", 0.0f),
                       Containers::GetFloatAttribute(attributes, "z_position", 0.0f));
    const char* id = GetElementPropertyOwner(attributes);
    if (!id)
        return true;
    CElementPropertyPublisher publisher(Factory().GetModel(), Factory().GetRequiredIds(), id);
    // Each result is stored before the two are combined, so a failure to publish the opacity does
    // not skip the visibility.
    const bool opacity = publisher.Publish("opacity", [&](const char* propertyId) {
        C3DObjectOpacityProperty* property =
            new C3DObjectOpacityProperty(&object, &I3DObject::GetOpacity, &I3DObject::SetOpacity, nullptr, nullptr);
        SetElementPropertyDescriptor(property->GetDescriptor(), propertyId, 0, 1, nullptr, object.GetOpacity(),
                                     DataModel::Objects::ParamTypeReal);
        return property;
    });
    const bool visible = PublishGraphFlag<I3DObject>(publisher, "visible", object, &I3DObject::IsVisible,
                                                     &I3DObject::SetVisible, "false;true");
    return opacity && visible;
}

} // namespace AppEngine
} // namespace Zolva
