#pragma once

#include "Zolva/Math/Functions/IConstant.h"

namespace Zolva {
namespace Math {

// A constant value: the nodes of formulas without variables and the named numeric parameters of functions with
// named parameters, whose value is set by name through SetValue. GetValue returns the held double.
//
// Stored data: "value", a double.
//
// Not synchronised: evaluation is const; SetValue, assignment and DeSerialize change the value and need the
// caller's exclusion.
class CConstant : public virtual IConstant
{
public:
    // The default object (the registry's) holds 0.
    explicit CConstant(double value = 0.0);
    CConstant(const CConstant& other);
    CConstant& operator=(const CConstant& other);

    // Writes the value under "value"; that write's result.
    bool Serialize(Zolva::Serialization::IWriteDataStream& stream) const override;
    const char* GetTypeId() const override;
    double GetValue() const override;
    IConstant* Clone() const override;
    // Reads "value". A missing or unreadable value becomes 0 in a complete stream and stays in an incremental one.
    // True when it was read, otherwise whether the stream is incremental.
    bool DeSerialize(const Zolva::Serialization::IReadDataStream& stream) override;

    void SetValue(double value) { m_Value = value; }

private:
    double m_Value;
};

} // namespace Math
} // namespace Zolva

namespace Zolva {
namespace Runtime {

template <> const char* TTypeInfo<Zolva::Math::CConstant>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::CConstant>::s_pId;

} // namespace Runtime
} // namespace Zolva
