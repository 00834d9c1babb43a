#include "Zolva/DataModel/IObjectsGroup.h"

#include <gtest/gtest.h>

using Zolva::Runtime::TTypeInfo;

namespace {

// The ids of the group interfaces are the data type of saved group files and the keys of model look-ups.
TEST(ObjectsGroupTypes, NamesAndIds_AreTheSavedOnes)
{
    EXPECT_STREQ("IConstObjectsGroup", TTypeInfo<Zolva::DataModel::IConstObjectsGroup>::GetInstance().GetName());
    EXPECT_STREQ("{0779F8E6-34E0-4DA5-9307-ECC37BE0FA8A}",
                 TTypeInfo<Zolva::DataModel::IConstObjectsGroup>::GetInstance().GetId());
    EXPECT_STREQ("IObjectsGroup", TTypeInfo<Zolva::DataModel::IObjectsGroup>::GetInstance().GetName());
    EXPECT_STREQ("{12663D68-42B5-49C5-B0FD-980E2E9CC844}",
                 TTypeInfo<Zolva::DataModel::IObjectsGroup>::GetInstance().GetId());
}

} // namespace
