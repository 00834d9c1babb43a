/*
 * Tests a read-only view that shows a run of items from a parameter collection without copying
 * them. A view made with a first index and a count maps its index i to the source's first + i; one
 * made from the source alone asks the source for its size. The tests compare addresses, so a view
 * that returned equal copies would fail.
 */
#include "Zolva/Audio/Plugin/Settings/CConstParamsView.h"

#include "Zolva/Core/CoreUtilities/TDynamicCollection.h"
#include "Zolva/Core/Core/Vectors/TNCDynamicVector.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureParam.h"

#include <gtest/gtest.h>

#include <cstring>
#include <typeinfo>

using Zolva::Audio::Plugin::CConstParamsView;
using Zolva::DataModel::Objects::CCaptureParam;
using Zolva::DataModel::Objects::ICaptureParam;
using Zolva::DataModel::Objects::IConstCaptureParam;

namespace {

typedef Zolva::CoreUtilities::TDynamicCollection<CCaptureParam, ICaptureParam,
                                                 Zolva::Containers::IVector<ICaptureParam>,
                                                 Zolva::Core::TNCDynamicVector<CCaptureParam>>
    CParams;

TEST(CConstParamsViewTest, AWindowReturnsTheSourceItemsFromItsFirstIndex)
{
    CParams params(6);
    // The window covers source items 2, 3 and 4, so view item 1 is source item 3.
    CConstParamsView view(&params, 2, 3);
    ASSERT_EQ(3, view.GetCount());
    const CConstParamsView& constView = view;
    for (int i = 0; i < 3; ++i)
    {
        const IConstCaptureParam& source = params.GetItem(2 + i);
        EXPECT_EQ(&source, &view.GetItem(i));
        EXPECT_EQ(&source, &constView.GetItem(i));
    }
    // The items are the source's own objects, seen read-only.
    params.GetItem(3).SetValue(0.0);
    EXPECT_EQ(params.GetItem(3).GetValue(), view.GetItem(1).GetValue());
    EXPECT_NE(nullptr, std::strstr(typeid(view).name(), "CConstParamsView"));
}

TEST(CConstParamsViewTest, CountMinusOne_FollowsTheSourceAsItGrows)
{
    CParams params(2);
    CConstParamsView view(&params);
    EXPECT_EQ(2, view.GetCount());
    params.GetVector().Resize(5, true);
    EXPECT_EQ(5, view.GetCount());
    // Taken after the resize, because growing the collection may move its items.
    const IConstCaptureParam& last = params.GetItem(4);
    EXPECT_EQ(&last, &view.GetItem(4));

    // A view without a source is empty.
    CConstParamsView empty;
    EXPECT_EQ(0, empty.GetCount());
}

} // namespace
