#pragma once

// The checks every table value of the plug-in shell passes as a custom property value: found by its class id,
// typed by it, and made by the objects registry.

#include "Zolva/Core/Runtime/CObjectsFactory.h"
#include "Zolva/Core/Runtime/IDynamicObject.h"
#include "Zolva/DataModel/Objects/Descriptors/IDynamicPropertyValue.h"

#include <gtest/gtest.h>
#include <memory>

namespace ZolvaTest {

// The table answers its class id (and no other id, nor null) as itself and as its type id; the registry makes an
// equal empty table from the id.
template <class Table>
void ExpectFoundByClassIdAndMadeByTheRegistry(const char* classId)
{
    Table table;
    EXPECT_EQ(static_cast<Zolva::Runtime::IDynamicObject*>(&table), table.GetObject(classId));
    EXPECT_EQ(nullptr, table.GetObject("{DED55871-A4C3-4ccf-856E-9EBFB0637FD9}"));
    EXPECT_EQ(nullptr, table.GetObject(nullptr));
    EXPECT_STREQ(classId, table.GetTypeId());

    std::unique_ptr<Zolva::DataModel::Objects::IDynamicPropertyValue> made(
        Zolva::Runtime::CreateObject<Zolva::DataModel::Objects::IDynamicPropertyValue>(classId));
    ASSERT_NE(nullptr, made);
    EXPECT_TRUE(made->IsEqual(table));
}

} // namespace ZolvaTest
