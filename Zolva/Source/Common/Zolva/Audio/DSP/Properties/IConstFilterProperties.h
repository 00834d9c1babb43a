#pragma once

#include "Zolva/Core/Containers/IConstValueVector.h"
#include "Zolva/Core/Containers/IConstVector.h"
#include "Zolva/Core/Core/Flags/IDirty.h"
#include "Zolva/Core/Core/Ownership/IRefCountItem.h"
#include "Zolva/DataModel/Objects/Descriptors/IDynamicPropertyValue.h"
#include "Zolva/Math/Functions/IBinaryFunction.h"
#include "Zolva/Math/Functions/IFunction.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// The input kinds of a filter, in the fixed order of every per-kind list.
enum EFilterInputKind
{
    kParamsKind = 0,
    kStringsKind = 1,
    kCurvesKind = 2,
    kSurfacesKind = 3,
    kCustomPropertiesKind = 4,
    kInputKindsCount = 5
};

// The shared, reference-counted values of kinds 1-4. A slot that holds no item reads as null.
typedef Zolva::Core::IRefCountItem<const char*> StringItem;
typedef Zolva::Core::IRefCountItem<const Zolva::Math::IFunction&> CurveItem;
typedef Zolva::Core::IRefCountItem<const Zolva::Math::IBinaryFunction&> SurfaceItem;
typedef Zolva::Core::IRefCountItem<const Zolva::DataModel::Objects::IDynamicPropertyValue&> CustomPropertyItem;

// One value for every declared input of a filter, with one dirty flag per input that tells which inputs changed.
// Items are shared with plain (one-thread) counts: a properties object and its items belong to one thread at a
// time. No kind or index is checked.
class IConstFilterProperties
{
public:
    virtual const Zolva::Containers::IConstValueVector<double>& GetParamsValues() const = 0;
    virtual const Zolva::Containers::IConstValueVector<StringItem*>& GetStringsValues() const = 0;
    virtual const Zolva::Containers::IConstValueVector<CurveItem*>& GetCurvesValues() const = 0;
    virtual const Zolva::Containers::IConstValueVector<SurfaceItem*>& GetSurfacesValues() const = 0;
    virtual const Zolva::Containers::IConstValueVector<CustomPropertyItem*>& GetCustomPropertiesValues() const = 0;
    // The flags of a kind (EFilterInputKind).
    virtual const Zolva::Containers::IConstVector<Zolva::Core::IDirty>& GetDirtyFlags(int kind) const = 0;
    virtual ~IConstFilterProperties() {}
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
