#pragma once

// The five kinds that the multi-thread proxies serve, each with its live source, its read-only and writable proxy
// and the value helpers of TimerProxyKinds (value number n, read back as n). Shared by the typed tests of the
// multi-thread proxies, which run every case over all five kinds.

#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/DataModel/Objects/CParamFloatValueHolder.h"
#include "Zolva/DataModel/Objects/CStringValueHolder.h"
#include "Zolva/DataModel/TCaptureValueMTProxy.h"
#include "Zolva/DataModel/TObjectMTProxy.h"
#include "Zolva/DataModel/TimerProxyKinds.h"

#include <cmath>

namespace ZolvaTest {

// A live parameter on [0, 100].
class CPercentParam : public Zolva::DataModel::Objects::CCaptureParam
{
public:
    CPercentParam() { GetParamInfo().SetMax(100.0); }
};

// Parameters: value n is the number n.
struct SParamKind
{
    typedef double T;
    typedef Zolva::DataModel::Objects::IConstParamInfo Info;
    typedef CPercentParam Source;

    static void Set(Zolva::DataModel::TICaptureObject<T, Info>& target, int n) { target.SetValue(n); }
    static int Read(T value) { return static_cast<int>(std::lround(value)); }
};

// The proxies of a kind: value proxies for parameters and strings, object proxies for the others.
template <class Kind>
struct TMTProxiesOf;

template <class Kind, class Holder>
struct TValueMTProxies
{
    typedef Zolva::DataModel::TIConstCaptureObject<typename Kind::T, typename Kind::Info> R;
    typedef Zolva::DataModel::TICaptureObject<typename Kind::T, typename Kind::Info> W;
    typedef Zolva::DataModel::TConstCaptureValueMTProxy<R, typename Kind::Info, typename Kind::T, Holder> ReadOnly;
    typedef Zolva::DataModel::TCaptureValueMTProxy<W, R, typename Kind::Info, typename Kind::T, Holder> Writable;
};

template <class Kind, class V>
struct TObjectMTProxies
{
    typedef Zolva::DataModel::TIConstCaptureObject<typename Kind::T, typename Kind::Info> R;
    typedef Zolva::DataModel::TICaptureObject<typename Kind::T, typename Kind::Info> W;
    typedef Zolva::DataModel::TConstObjectMTProxy<R, typename Kind::Info, V> ReadOnly;
    typedef Zolva::DataModel::TObjectMTProxy<W, R, typename Kind::Info, V> Writable;
};

template <>
struct TMTProxiesOf<SParamKind> : TValueMTProxies<SParamKind, Zolva::DataModel::Objects::CParamFloatValueHolder>
{
};
template <>
struct TMTProxiesOf<SStringKind> : TValueMTProxies<SStringKind, Zolva::DataModel::Objects::CStringValueHolder>
{
};
template <>
struct TMTProxiesOf<SCurveKind> : TObjectMTProxies<SCurveKind, Zolva::Math::IFunction>
{
};
template <>
struct TMTProxiesOf<SSurfaceKind> : TObjectMTProxies<SSurfaceKind, Zolva::Math::IBinaryFunction>
{
};
template <>
struct TMTProxiesOf<SPropertyKind>
    : TObjectMTProxies<SPropertyKind, Zolva::DataModel::Objects::IDynamicPropertyValue>
{
};

// Whether a kind's proxies are value proxies (a write notifies at once; an equal change is not published).
template <class Kind>
constexpr bool IsValueKind()
{
    return std::is_same<Kind, SParamKind>::value || std::is_same<Kind, SStringKind>::value;
}

} // namespace ZolvaTest
