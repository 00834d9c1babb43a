/*
 * Checks the capture interfaces in two stages. While compiling, static assertions confirm the
 * inheritance between read-only, writable and value interfaces. At run time, Info fetches the type
 * descriptor of each interface, and a table compares its name and id with fixed text. A last test
 * reaches one object through a const and a non-const reference and expects the same descriptor
 * from both.
 */
#include "Zolva/DataModel/TICaptureObject.h"

#include "Zolva/Core/Core/Events/IValueChangedEventProvider.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureCurve.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureCustomProperty.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureString.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureSurface.h"

#include <gtest/gtest.h>

#include <type_traits>

using namespace Zolva::DataModel;
using namespace Zolva::DataModel::Objects;
using Zolva::Runtime::IRTTypeInfo;
using Zolva::Runtime::TTypeInfo;

namespace {

template <class T>
const IRTTypeInfo& Info()
{
    // Returned by reference, and the table below keeps that reference, so the descriptor has to
    // outlive this call.
    return TTypeInfo<T>::GetInstance();
}

// Each writable face reaches every read-only face, each interface once (virtual bases).
static_assert(std::is_base_of<IConstCaptureParam, ICaptureParam>::value, "");
static_assert(std::is_base_of<TICaptureValue<double>, ICaptureParam>::value, "");
static_assert(std::is_base_of<Zolva::Core::ICapture, ICaptureParam>::value, "");
static_assert(std::is_base_of<Zolva::Core::TIValue<const char*>, ICaptureString>::value, "");
// The value type here includes the const and the reference. The same template with any other
// argument would be an unrelated class, so the argument must match exactly.
static_assert(std::is_base_of<TIConstCaptureValue<const IDynamicPropertyValue&>, IConstCaptureCustomProperty>::value,
              "");

} // namespace

TEST(TICaptureObject, TypeInfo_NamesAndIdsOfTheInstantiations)
{
    struct SCase
    {
        const IRTTypeInfo& info;
        const char* name;
        const char* id;
    };
    const SCase cases[] = {
        {Info<IConstCaptureParam>(), "IConstCaptureParam", "{99671D9A-E4F3-4fd8-BCCD-6F28E23A6B3F}"},
        {Info<ICaptureParam>(), "ICaptureParam", "{0EDF723E-2CF6-4a83-A57A-8BEA35A7C866}"},
        {Info<IConstCaptureString>(), "IConstCaptureString", "{30196F3F-B5D5-4571-930A-83D3F0E32D16}"},
        {Info<ICaptureString>(), "ICaptureString", "{1D41C51D-D802-4836-BFC9-14D33EDE6974}"},
        {Info<IConstCaptureCurve>(), "IConstCaptureCurve", "{AAFF14E1-90D5-4e7b-96A5-FB6FE8A42F04}"},
        {Info<ICaptureCurve>(), "ICaptureCurve", "{AED469E0-03FF-49c1-B1C6-EE8EFB1A691B}"},
        {Info<IConstCaptureSurface>(), "IConstCaptureSurface", "{72BCFC64-1048-4321-BA13-3A56808BD2F3}"},
        {Info<ICaptureSurface>(), "ICaptureSurface", "{98B642F9-935C-4f63-94FD-66A23E6E11B2}"},
        {Info<IConstCaptureCustomProperty>(), "IConstCaptureCustomProperty",
         "{3DBC9638-F75F-40c4-866D-74377031ECC8}"},
        {Info<ICaptureCustomProperty>(), "ICaptureCustomProperty", "{D6F430BF-27F2-4412-95D9-BFCACAB3FDDD}"},
        {Info<Zolva::Core::IValueChangedEventProvider>(), "IValueChangedEventProvider",
         "{DC3A7CEB-F679-4717-9E05-43AA308C0208}"},
    };
    for (const SCase& c : cases)
    {
        // Compares the characters, not the pointers. Case counts too, so the mixed upper and lower
        // case inside the ids has to stay as it is.
        EXPECT_STREQ(c.name, c.info.GetName());
        EXPECT_STREQ(c.id, c.info.GetId()) << c.name;
    }
}

TEST(TICaptureObject, GetInfo_BothFormsReturnTheSameDescriptor)
{
    CCaptureParam param;
    // Compiles only while IConstCaptureParam is an unambiguous base of CCaptureParam, which
    // is_base_of alone does not show.
    IConstCaptureParam& face = param;
    const IConstCaptureParam& constFace = param;
    // Compares addresses, so two descriptors with equal contents would still fail.
    EXPECT_EQ(&face.GetInfo(), &constFace.GetInfo());
}
