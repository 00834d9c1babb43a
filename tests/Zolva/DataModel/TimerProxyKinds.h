#pragma once

// The four kinds of object that the object timer proxies serve, each with a live source, a way to give the source
// value number n and a way to read the number back from any value of the kind. Shared by the read-only and the
// writable proxy tests, which run every case over all four kinds.

#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureCurve.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureCustomProperty.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureString.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureSurface.h"
#include "Zolva/DataModel/ProxyTestSupport.h"

#include <cstdlib>
#include <string>

namespace ZolvaTest {

// Curves: value n is y = n x, read at x = 1.
struct SCurveKind
{
    typedef const Zolva::Math::IFunction& T;
    typedef Zolva::DataModel::Objects::IConstCurveInfo Info;
    typedef Zolva::DataModel::Objects::CCaptureCurve Source;

    static void Set(Zolva::DataModel::TICaptureObject<T, Info>& target, int n) { target.SetValue(CLinearFunction(n)); }
    static int Read(T value) { return static_cast<int>(value.GetValue(1.0)); }
};

// Surfaces: value n is z = n x, read at (1, 0).
struct SSurfaceKind
{
    typedef const Zolva::Math::IBinaryFunction& T;
    typedef Zolva::DataModel::Objects::IConstSurfaceInfo Info;
    typedef Zolva::DataModel::Objects::CCaptureSurface Source;

    static void Set(Zolva::DataModel::TICaptureObject<T, Info>& target, int n)
    {
        target.SetValue(CLinearSurface(n, 0.0));
    }
    static int Read(T value) { return static_cast<int>(value.GetValue(1.0, 0.0)); }
};

// Strings: value n is its decimal text.
struct SStringKind
{
    typedef const char* T;
    typedef Zolva::DataModel::Objects::IConstStringInfo Info;
    typedef Zolva::DataModel::Objects::CCaptureString Source;

    static void Set(Zolva::DataModel::TICaptureObject<T, Info>& target, int n)
    {
        target.SetValue(std::to_string(n).c_str());
    }
    static int Read(T value) { return value ? std::atoi(value) : -1; }
};

// Custom properties: value n is a number property holding n; any other value reads as -1.
struct SPropertyKind
{
    typedef const Zolva::DataModel::Objects::IDynamicPropertyValue& T;
    typedef Zolva::DataModel::Objects::IConstCustomPropertyInfo Info;
    typedef Zolva::DataModel::Objects::CCaptureCustomProperty Source;

    static void Set(Zolva::DataModel::TICaptureObject<T, Info>& target, int n) { target.SetValue(CNumberProperty(n)); }
    static int Read(T value)
    {
        const CNumberProperty* number =
            dynamic_cast<const CNumberProperty*>(value.GetObject(CNumberProperty::ClassId));
        return number ? number->GetNumber() : -1;
    }
};

} // namespace ZolvaTest
