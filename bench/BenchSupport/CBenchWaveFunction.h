#pragma once

#include "Zolva/Math/Functions/IFunction.h"

#include <cmath>

// y = 0.5 + 0.4 sin(20 x) over x and y 0..1: a spectrum-like curve that crosses many rows, drawn by the curve and
// colour-map benchmarks. Holds no data, so it writes and reads nothing.
class CBenchWaveFunction : public Zolva::Math::IFunction
{
public:
    bool Serialize(Zolva::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Zolva::Serialization::IReadDataStream&) override { return true; }
    const char* GetTypeId() const override { return "{C0C0C0C0-0000-4000-8000-0000000000B1}"; }
    double GetValue(double x) const override { return 0.5 + 0.4 * std::sin(20.0 * x); }
    Zolva::Math::IFunction* Clone() const override { return new CBenchWaveFunction(*this); }
};
