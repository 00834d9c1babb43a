/*
 * Checks how an object's published faces select a proxy kind, and what a kind then implies: a type
 * name, a storage size, a constructed proxy and a script type. Test objects are assembled by
 * adding interfaces to a CDynamicObject; GetProxyKind chooses a kind from them, and
 * ConstructProxyOfKind binds a proxy to the face its kind asks for. The kind number is the shared
 * key: the arrays of names and sizes are indexed by it, so their order has to follow the numbering
 * from 0 to 11.
 */
#include "Zolva/Scripting/AppEngineAngelScript/ProxyKinds.h"

#include "ProxyTestFixture.h"

#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Runtime/CDynamicObject.h"
#include "Zolva/Core/Runtime/TDynamicInterface.h"
#include "Zolva/Core/Runtime/TypeTexts.h"
#include "Zolva/DataModel/Objects/Actions/CAction.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureCurve.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureString.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureSurface.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASCaptureCurveProxy.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASCaptureParamProxy.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASCaptureStringProxy.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASCaptureSurfaceProxy.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASCollectionProxy.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASConstActionProxy.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASEventProviderProxy.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASProxyPool.h"
#include "Zolva/Scripting/AppEngineAngelScript/SProxyPlacement.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>

namespace {

using namespace Zolva::AppEngineAngelScript;
using Zolva::Runtime::CDynamicObject;
using Zolva::Runtime::TDynamicInterface;
namespace Objects = Zolva::DataModel::Objects;
namespace Ids = Zolva::Runtime::TypeTexts;

// The faces a test object publishes, as the skin model publishes its objects.
struct SFaces
{
    // The case tables fill these flags by position, so a new flag or another order changes the
    // meaning of their rows. Each writable face stands directly before its read-only one.
    bool param;
    bool constParam;
    bool string;
    bool constString;
    bool curve;
    bool constCurve;
    bool surface;
    bool constSurface;
    bool action;
    bool event;
};

// One model object of each value kind, an action and an event, whose faces a test object publishes.
struct SFaceObjects
{
    // The dynamic objects are given pointers to these members, so this struct has to outlive them;
    // the tests therefore declare it first.
    Objects::CCaptureParam param;
    Objects::CCaptureString string;
    Objects::CCaptureCurve curve;
    Objects::CCaptureSurface surface;
    Objects::CAction action;
    Zolva::Core::CEventProvider event;

    // Adds one interface for each set flag, under the id of that interface. The writable and the
    // read-only face of a value point to the same member, so the two differ in access and not in
    // the value behind them.
    void Publish(CDynamicObject& object, const SFaces& faces)
    {
        if (faces.param)
            TDynamicInterface<Objects::ICaptureParam>::AddTo(object, Ids::ICaptureParamId, &param, false);
        if (faces.constParam)
            TDynamicInterface<Objects::IConstCaptureParam>::AddTo(object, Ids::IConstCaptureParamId, &param, false);
        if (faces.string)
            TDynamicInterface<Objects::ICaptureString>::AddTo(object, Ids::ICaptureStringId, &string, false);
        if (faces.constString)
            TDynamicInterface<Objects::IConstCaptureString>::AddTo(object, Ids::IConstCaptureStringId, &string,
                                                                   false);
        if (faces.curve)
            TDynamicInterface<Objects::ICaptureCurve>::AddTo(object, Ids::ICaptureCurveId, &curve, false);
        if (faces.constCurve)
            TDynamicInterface<Objects::IConstCaptureCurve>::AddTo(object, Ids::IConstCaptureCurveId, &curve, false);
        if (faces.surface)
            TDynamicInterface<Objects::ICaptureSurface>::AddTo(object, Ids::ICaptureSurfaceId, &surface, false);
        if (faces.constSurface)
            TDynamicInterface<Objects::IConstCaptureSurface>::AddTo(object, Ids::IConstCaptureSurfaceId, &surface,
                                                                    false);
        if (faces.action)
            TDynamicInterface<Objects::IConstAction>::AddTo(object, Ids::IConstActionId, &action, false);
        if (faces.event)
            TDynamicInterface<Zolva::Core::IEventProvider>::AddTo(object, Ids::IEventProviderId, &event, false);
    }
};

TEST(ProxyKindsTest, TheFirstFaceOfTheTableGivesTheKindAndWritableFacesWin)
{
    SFaceObjects objects;
    // Rows with both faces show the precedence: a parameter that offers ICaptureParam and
    // IConstCaptureParam gets 1, not 2. The action that is also an event gets 9, not 11, because
    // the action's face comes first. Kind 10 has no row, as Publish has no collection face to add.
    const struct
    {
        const char* name;
        SFaces faces;
        int kind;
    } cases[] = {
        {"parameter with both faces", {true, true, false, false, false, false, false, false, false, false}, 1},
        {"read-only parameter", {false, true, false, false, false, false, false, false, false, false}, 2},
        {"string with both faces", {false, false, true, true, false, false, false, false, false, false}, 3},
        {"read-only string", {false, false, false, true, false, false, false, false, false, false}, 4},
        {"curve with both faces", {false, false, false, false, true, true, false, false, false, false}, 5},
        {"read-only curve", {false, false, false, false, false, true, false, false, false, false}, 6},
        {"surface with both faces", {false, false, false, false, false, false, true, true, false, false}, 7},
        {"read-only surface", {false, false, false, false, false, false, false, true, false, false}, 8},
        {"action", {false, false, false, false, false, false, false, false, true, false}, 9},
        {"event", {false, false, false, false, false, false, false, false, false, true}, 11},
        {"action that is also an event", {false, false, false, false, false, false, false, false, true, true}, 9},
        {"nothing known", {false, false, false, false, false, false, false, false, false, false}, 0},
    };
    for (const auto& c : cases)
    {
        // A fresh object for each row, since faces added for one row would otherwise still count
        // in the next.
        CDynamicObject object;
        objects.Publish(object, c.faces);
        EXPECT_EQ(c.kind, GetProxyKind(&object)) << c.name;
    }
    EXPECT_EQ(0, GetProxyKind(nullptr));
}

TEST(ProxyKindsTest, KindsOutsideTheTableAreTheBaseObject)
{
    // 0 is the base kind itself; -1 lies before the first kind, and 12 and 1000 lie past the last
    // one, 11, so both ends of the range are covered.
    for (int kind : {0, 12, -1, 1000})
    {
        EXPECT_EQ(GetProxySize(0), GetProxySize(kind)) << kind;
        EXPECT_STREQ("Object", GetProxyTypeName(kind)) << kind;
    }
    // Indexed by kind: names[10] is Collection and names[11] is Event. The array and the loop
    // bound have to grow together when a kind is added.
    const char* names[] = {"Object", "Param", "ConstParam", "String", "ConstString", "Curve", "ConstCurve",
                           "Surface", "ConstSurface", "Action", "Collection", "Event"};
    for (int kind = 0; kind <= 11; ++kind)
        EXPECT_STREQ(names[kind], GetProxyTypeName(kind)) << kind;
}

TEST(ProxyKindsTest, SizesHoldTheirClassAndKeepTheNextProxyAligned)
{
    const std::size_t sizes[] = {sizeof(CASProxyBase),
                                 sizeof(CASCaptureParamProxy),
                                 sizeof(CASConstCaptureParamProxy),
                                 sizeof(CASCaptureStringProxy),
                                 sizeof(CASConstCaptureStringProxy),
                                 sizeof(CASCaptureCurveProxy),
                                 sizeof(CASConstCaptureCurveProxy),
                                 sizeof(CASCaptureSurfaceProxy),
                                 sizeof(CASConstCaptureSurfaceProxy),
                                 sizeof(CASConstActionProxy),
                                 sizeof(CASCollectionProxy),
                                 sizeof(CASEventProviderProxy)};
    // The larger alignment of the collection and base classes is the step that sizes have to keep.
    // With an alignment of 8, for instance, a class of 20 bytes would need a size of at least 24.
    const int alignment = static_cast<int>(alignof(CASCollectionProxy)) > static_cast<int>(alignof(CASProxyBase))
                              ? static_cast<int>(alignof(CASCollectionProxy))
                              : static_cast<int>(alignof(CASProxyBase));
    for (int kind = 0; kind <= 11; ++kind)
    {
        // A size may be rounded up beyond its class, but a smaller one would let a proxy run into
        // its neighbour's storage.
        EXPECT_GE(GetProxySize(kind), static_cast<int>(sizes[kind])) << kind;
        EXPECT_EQ(0, GetProxySize(kind) % alignment) << kind;
    }
}

// Every kind is built by its row: on the face of the object that the row asks for, dead (no face) without an
// object, and stamped with its kind either way.
TEST(ProxyKindsTest, EachKindIsConstructedOnItsOwnFaceOrDead)
{
    SFaceObjects objects;
    CDynamicObject object;
    // With all ten faces present, the kind alone decides which one a proxy binds to.
    objects.Publish(object, {true, true, true, true, true, true, true, true, true, true});
    Objects::CCaptureParam& param = objects.param;
    Objects::CCaptureString& string = objects.string;
    Objects::CCaptureCurve& curve = objects.curve;
    Objects::CCaptureSurface& surface = objects.surface;
    Objects::CAction& action = objects.action;
    Zolva::Core::CEventProvider& event = objects.event;
    using FFace = std::function<const void*(CASProxyBase&)>;
    // Faces are compared as plain addresses, so each pointer is first cast to the interface its
    // proxy is bound to; in a class with several bases, an interface's address can differ from the
    // object's. The collection row expects null even with a live object, because Publish adds no
    // collection face.
    const struct
    {
        int kind;
        const void* face;
        // Casts the proxy down to the class of its kind. The cast is unchecked, so a row that
        // pairs a kind with another kind's class would have undefined behaviour.
        FFace faceOf;
    } cases[] = {
        {kProxyParam, static_cast<Objects::ICaptureParam*>(&param),
         [](CASProxyBase& p) { return static_cast<CASCaptureParamProxy&>(p).GetTarget(); }},
        {kProxyConstParam, static_cast<Objects::IConstCaptureParam*>(&param),
         [](CASProxyBase& p) { return static_cast<CASConstCaptureParamProxy&>(p).GetSource(); }},
        {kProxyString, static_cast<Objects::ICaptureString*>(&string),
         [](CASProxyBase& p) { return static_cast<CASCaptureStringProxy&>(p).GetTarget(); }},
        {kProxyConstString, static_cast<Objects::IConstCaptureString*>(&string),
         [](CASProxyBase& p) { return static_cast<CASConstCaptureStringProxy&>(p).GetSource(); }},
        {kProxyCurve, static_cast<Objects::ICaptureCurve*>(&curve),
         [](CASProxyBase& p) { return static_cast<CASCaptureCurveProxy&>(p).GetTarget(); }},
        {kProxyConstCurve, static_cast<Objects::IConstCaptureCurve*>(&curve),
         [](CASProxyBase& p) { return static_cast<CASConstCaptureCurveProxy&>(p).GetSource(); }},
        {kProxySurface, static_cast<Objects::ICaptureSurface*>(&surface),
         [](CASProxyBase& p) { return static_cast<CASCaptureSurfaceProxy&>(p).GetTarget(); }},
        {kProxyConstSurface, static_cast<Objects::IConstCaptureSurface*>(&surface),
         [](CASProxyBase& p) { return static_cast<CASConstCaptureSurfaceProxy&>(p).GetSource(); }},
        {kProxyAction, static_cast<Objects::IConstAction*>(&action),
         [](CASProxyBase& p) { return static_cast<CASConstActionProxy&>(p).GetAction(); }},
        {kProxyCollection, nullptr,
         [](CASProxyBase& p) { return static_cast<CASCollectionProxy&>(p).GetCollection(); }},
        {kProxyEvent, static_cast<Zolva::Core::IEventProvider*>(&event),
         [](CASProxyBase& p) { return static_cast<CASEventProviderProxy&>(p).GetProvider(); }},
        {kProxyObject, nullptr, [](CASProxyBase&) { return static_cast<const void*>(nullptr); }},
        {-1, nullptr, [](CASProxyBase&) { return static_cast<const void*>(nullptr); }},
    };
    for (const auto& c : cases)
        for (bool live : {true, false})
        {
            const int size = GetProxySize(c.kind);
            CASProxyPool* pool = new CASProxyPool(size);
            // The fourth value, 24, is the item storage size that a collection proxy reports
            // below; a null object stands for the dead case.
            const SProxyPlacement placement = {pool->GetAddress(0, size), pool, live ? &object : nullptr, 24,
                                               nullptr, nullptr};
            CASProxyBase* proxy = ConstructProxyOfKind(c.kind, placement);
            // The base class has to sit at the very start of the storage, whatever the kind; a
            // base at another offset would fail this comparison.
            ASSERT_EQ(placement.address, static_cast<void*>(proxy)) << c.kind;
            ASSERT_EQ(1, pool->GetProxyCount()) << c.kind;
            // An unknown kind is normalised: asked for -1, the proxy reports kProxyObject. The
            // other kinds come back unchanged, live or dead.
            EXPECT_EQ(c.kind < 0 ? kProxyObject : c.kind, proxy->GetKind()) << c.kind;
            EXPECT_EQ(live ? c.face : nullptr, c.faceOf(*proxy)) << c.kind << (live ? " live" : " dead");
            if (c.kind == kProxyCollection)
            {
                // The 24 from the placement arrives with and without a live object, so it does not
                // depend on finding a collection.
                EXPECT_EQ(24, static_cast<CASCollectionProxy*>(proxy)->GetItemStorageSize());
            }
            // The test holds the single reference, so this destroys the proxy before the next
            // round makes a new pool.
            pool->Release();
        }
}

class ProxyKindsScriptTest : public AppEngineAngelScriptTest::CProxyTestFixture
{
};

// A generated type of every kind converts to the kind's own type (the base kind's to "Object").
TEST_F(ProxyKindsScriptTest, EachKindRegistersANamedTypeThatConvertsToItsOwnType)
{
    AngelScript::asIScriptEngine* engine = m_Engine.GetScriptEngine();
    for (int kind = kProxyObject; kind <= kProxyEvent; ++kind)
    {
        EXPECT_FALSE(RegisterProxyKindType(nullptr, kind, "Named")) << kind;
        // RegisterCollectionProxyType takes one more text argument than the other registrations,
        // and RegisterProxyKindType has no parameter for it.
        if (kind == kProxyCollection)
            continue;
        // The number keeps the names distinct, as one engine serves the whole loop and keeps the
        // types of earlier rounds.
        const std::string name = "Named" + std::to_string(kind);
        EXPECT_TRUE(RegisterProxyKindType(engine, kind, name.c_str())) << kind;
        AngelScript::asITypeInfo* type = engine->GetTypeInfoByDecl(("Qz::" + name).c_str());
        ASSERT_NE(nullptr, type) << kind;
        // For kind 1 this reads "Param& opImplConv()". AngelScript calls a method of this name for
        // implicit conversions, so its presence lets a named type stand in for the kind's own
        // type.
        const std::string conversion = std::string(GetProxyTypeName(kind)) + "& opImplConv()";
        EXPECT_NE(nullptr, type->GetMethodByDecl(conversion.c_str())) << conversion;
    }
}

} // namespace
