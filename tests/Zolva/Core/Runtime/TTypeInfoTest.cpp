/*
 * Pins the run-time name and id of the basic types, their pointer types and the two dynamic object
 * types. Each row of one table pairs the type information object of a type with its expected
 * texts, and a single loop compares them. Ids can identify types in saved data and in the object
 * registry, so a changed text here means that such lookups no longer match.
 */
#include "Zolva/Core/Runtime/CDynamicObject.h"
#include "Zolva/Core/Runtime/IDynamicObject.h"
#include "Zolva/Core/Runtime/TTypeInfo.h"

#include <gtest/gtest.h>

#include <string>

using namespace Zolva::Runtime;

namespace {

// Holds a reference, so a row looks at the shared object of the type itself and works through the
// common interface whatever the type.
struct Expected
{
    const IRTTypeInfo& info;
    const char* name;
    const char* id;
};

} // namespace

TEST(TTypeInfo, BasicTypesAndDynamicObjectsHaveTheirNamesAndIds)
{
    // Names do not always follow the C++ spelling: float is "Float32" and int is "Int32", while
    // char, long and bool keep their keywords. The namespace prefix of "Runtime::IDynamicObject"
    // is part of the name too, although CDynamicObject has none.
    const Expected table[] = {
        {TTypeInfo<float>::GetInstance(), "Float32", "{D7393EC0-18C1-4733-B0B0-26C5E5CBFBE9}"},
        {TTypeInfo<double>::GetInstance(), "Float64", "{78341601-E4A6-4c98-88F4-79B2619C9AE1}"},
        {TTypeInfo<int>::GetInstance(), "Int32", "{3D11DCDA-619C-4c63-A566-527B32603438}"},
        {TTypeInfo<unsigned int>::GetInstance(), "Uint32", "{5F2EE21E-8567-4bd1-8775-4D11BF81D15E}"},
        {TTypeInfo<char>::GetInstance(), "char", "{48317915-FFB3-43b3-BE98-21A9441D79C3}"},
        {TTypeInfo<unsigned char>::GetInstance(), "unsigned char", "{A96B382D-2DC3-43b7-81EA-659C058052E3}"},
        {TTypeInfo<long>::GetInstance(), "long", "{A898C9B1-23FF-4e0f-B553-1C42BB381B19}"},
        {TTypeInfo<unsigned long>::GetInstance(), "unsigned long", "{E92FC8A6-9D03-477b-A398-00C2F51CED99}"},
        {TTypeInfo<bool>::GetInstance(), "bool", "{6E9BB86C-F5DD-4a4e-BEC5-1085271310E1}"},
        {TTypeInfo<float*>::GetInstance(), "Float32*", "{BA2F0DD1-981B-4e8f-B591-D73382EBE196}"},
        {TTypeInfo<double*>::GetInstance(), "Float64*", "{F0CDC7F7-652A-4060-9F5C-0F90E981AE6E}"},
        {TTypeInfo<int*>::GetInstance(), "Int32*", "{0F264C9C-BBCC-4ae1-839A-F8BD15EEC075}"},
        {TTypeInfo<unsigned int*>::GetInstance(), "Uint32*", "{5F2EE21E-8567-4bd1-8775-4D11BF81D15E}"},
        {TTypeInfo<unsigned char*>::GetInstance(), "unsigned char*", "{CBB2F3DB-5FBB-4e6c-A371-58431A03953D}"},
        {TTypeInfo<char*>::GetInstance(), "char*", "{A4DF3AE3-ED5B-4804-9290-FDBC9350A708}"},
        {TTypeInfo<long*>::GetInstance(), "long*", "{2733C1C6-A8B6-4b33-9705-3E531A47E993}"},
        {TTypeInfo<unsigned long*>::GetInstance(), "unsigned long*", "{DA1D5872-B240-47a7-B673-13255E112184}"},
        {TTypeInfo<bool*>::GetInstance(), "bool*", "{99E4F6D8-436A-43f2-A427-80D5CB6EDAC2}"},
        {TTypeInfo<IDynamicObject>::GetInstance(), "Runtime::IDynamicObject", "{D8677D56-C42F-4831-BB39-F0F1036244A9}"},
        {TTypeInfo<CDynamicObject>::GetInstance(), "CDynamicObject", "{333790A5-1B99-4191-9302-B44A3503D4E4}"},
    };
    for (const Expected& e : table)
    {
        // Compares the characters, not the pointers, and is sensitive to letter case, so the mixed
        // case of the ids counts.
        EXPECT_STREQ(e.name, e.info.GetName());
        EXPECT_STREQ(e.id, e.info.GetId()) << e.name;
    }
    // Repeated calls must give the same object, so that callers may hold on to its address.
    EXPECT_EQ(&TTypeInfo<double>::GetInstance(), &TTypeInfo<double>::GetInstance());
}
