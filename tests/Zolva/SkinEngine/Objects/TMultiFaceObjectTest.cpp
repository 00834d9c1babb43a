/*
 * Checks TMultiFaceObject, which publishes one object under several interface ids, against a
 * CDynamicObject filled with the same interfaces. Both are asked for the same names, good and bad,
 * and have to agree, so the general class serves as the reference for the special one. A last test
 * shows that the published object outlives its publisher.
 */
#include "Zolva/SkinEngine/Objects/TMultiFaceObject.h"

#include "Zolva/Core/Runtime/CDynamicObject.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"

#include <gtest/gtest.h>

#include <string>

using Zolva::AppEngine::TModelObjectKind;
using Zolva::AppEngine::TMultiFaceObject;
using Zolva::Core::IRefreshTime;
using Zolva::Core::IValueChangedEventProvider;
using Zolva::DataModel::Objects::CCaptureParam;
using Zolva::DataModel::Objects::ICaptureParam;
using Zolva::DataModel::Objects::IConstCaptureParam;
using Zolva::Runtime::CDynamicObject;
using Zolva::Runtime::IDynamicObject;
using Zolva::Runtime::TDynamicInterface;

namespace {

template <class I>
void AddReferenceFace(CDynamicObject& reference, CCaptureParam& param)
{
    TDynamicInterface<I>::AddTo(reference, TModelObjectKind<I>::GetId(), static_cast<I*>(&param), false);
}

// Every face the published value may be asked for, as found in `object`.
template <class Object>
void ExpectSameFaces(CCaptureParam& param, Object& object, IDynamicObject& reference)
{
    // A std::string copy has another address than the kind's own text, so a match has to come from
    // comparing characters.
    const std::string valueId = TModelObjectKind<IValueChangedEventProvider>::GetId();
    // Drops just the closing brace: 37 of the 38 characters remain, which catches a comparison
    // that stops early.
    const std::string nearMiss = valueId.substr(0, valueId.size() - 1);
    const char* names[] = {valueId.c_str(),
                           TModelObjectKind<IConstCaptureParam>::GetId(),
                           TModelObjectKind<ICaptureParam>::GetId(),
                           TModelObjectKind<IRefreshTime>::GetId(),
                           nearMiss.c_str(),
                           "",
                           nullptr};
    // Selects the const overload of GetObject, which has to give the same address as the other
    // one.
    const Object& constObject = object;
    for (const char* name : names)
    {
        SCOPED_TRACE(name ? name : "(null)");
        // Only null or not null is compared, as the two objects need not return the same address
        // for a name.
        EXPECT_EQ(reference.GetObject(name) != nullptr, object.GetObject(name) != nullptr);
        EXPECT_EQ(object.GetObject(name), constObject.GetObject(name));
        // Each name is tried with all three interfaces, so an id paired with the wrong interface
        // is compared as well. These addresses must be equal, since both sides lead to the same
        // param.
        EXPECT_EQ(TDynamicInterface<IValueChangedEventProvider>::Find(reference, name),
                  TDynamicInterface<IValueChangedEventProvider>::Find(object, name));
        EXPECT_EQ(TDynamicInterface<IConstCaptureParam>::Find(reference, name),
                  TDynamicInterface<IConstCaptureParam>::Find(object, name));
        EXPECT_EQ(TDynamicInterface<ICaptureParam>::Find(reference, name),
                  TDynamicInterface<ICaptureParam>::Find(object, name));
    }
    // Agreement alone would also hold if both sides found nothing, so one face is checked against
    // the real address.
    EXPECT_EQ(static_cast<IConstCaptureParam*>(&param),
              TDynamicInterface<IConstCaptureParam>::Find(object, TModelObjectKind<IConstCaptureParam>::GetId()));
}

} // namespace

TEST(TMultiFaceObject, AnswersEveryNameAsTheDynamicObjectWithTheSameMembers)
{
    CCaptureParam param;
    {
        SCOPED_TRACE("read-only and writable faces");
        TMultiFaceObject<IValueChangedEventProvider, IConstCaptureParam, ICaptureParam> published(&param);
        CDynamicObject reference(3);
        AddReferenceFace<IValueChangedEventProvider>(reference, param);
        AddReferenceFace<IConstCaptureParam>(reference, param);
        AddReferenceFace<ICaptureParam>(reference, param);
        ExpectSameFaces(param, published, reference);
        // Checked here and not in the helper, because the second case has no writable face.
        EXPECT_EQ(static_cast<ICaptureParam*>(&param),
                  TDynamicInterface<ICaptureParam>::Find(published, TModelObjectKind<ICaptureParam>::GetId()));
    }
    {
        // Without the writable face, its id becomes one of the names that both sides have to treat
        // alike.
        SCOPED_TRACE("read-only face only");
        TMultiFaceObject<IValueChangedEventProvider, IConstCaptureParam> published(&param);
        CDynamicObject reference(2);
        AddReferenceFace<IValueChangedEventProvider>(reference, param);
        AddReferenceFace<IConstCaptureParam>(reference, param);
        ExpectSameFaces(param, published, reference);
    }
}

// The publisher is deleted through its interface, then the parameter is used and deleted by the
// test. Had the publisher deleted it, these steps would touch freed memory and free it twice.
TEST(TMultiFaceObject, NeverDeletesTheObject)
{
    CCaptureParam* param = new CCaptureParam;
    param->GetParamInfo().SetMax(1);
    IDynamicObject* published = new TMultiFaceObject<IValueChangedEventProvider, IConstCaptureParam>(param);
    delete published;
    param->SetValue(0.25);
    EXPECT_EQ(0.25, param->GetValue());
    delete param;
}
