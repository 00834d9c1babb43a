/*
 * Gives the four fold operations their run-time type texts and registers each one under IFunction
 * while static objects are initialised. The text pointers start from string literals, which is
 * constant initialisation, so they are set before any of the Register calls below runs.
 */
#include "Zolva/Math/Functions/TFunctionsOperation.h"

#include "Zolva/Core/Runtime/TStaticFactory.h"

namespace Zolva {
namespace Runtime {

using Zolva::Math::IFunction;

// The class name texts and class ids of the four operations: part of saved formats.
template <> const char* TTypeInfo<Zolva::Math::CFunctionsDiff>::s_pName = "CFunctionsDiff";
template <> const char* TTypeInfo<Zolva::Math::CFunctionsDiff>::s_pId = "{F95377FF-6828-4a2d-8CB9-2A63C47EA65D}";
template <> const char* TTypeInfo<Zolva::Math::CFunctionsProduct>::s_pName = "CFunctionsProduct";
template <> const char* TTypeInfo<Zolva::Math::CFunctionsProduct>::s_pId = "{3D5E106B-C306-476c-8817-24E755168A5C}";
// Type information belongs to the template instance, not to the typedef: CFunctionsRatio is
// TFunctionsOperation over Division, so a second typedef over Division would share these two
// texts.
template <> const char* TTypeInfo<Zolva::Math::CFunctionsRatio>::s_pName = "CFunctionsRatio";
template <> const char* TTypeInfo<Zolva::Math::CFunctionsRatio>::s_pId = "{41B8F3B2-540C-4c85-B874-FFA435C71129}";
template <> const char* TTypeInfo<Zolva::Math::CFunctionsSum>::s_pName = "CFunctionsSum";
template <> const char* TTypeInfo<Zolva::Math::CFunctionsSum>::s_pId = "{B8280134-87FF-44ae-809E-1B645160B214}";

// Static registration under IFunction; each factory makes an empty operation that owns nothing.
template <> bool TStaticFactory<Zolva::Math::CFunctionsDiff, IFunction>::registered =
    TStaticFactory<Zolva::Math::CFunctionsDiff, IFunction>::Register();
template <> bool TStaticFactory<Zolva::Math::CFunctionsProduct, IFunction>::registered =
    TStaticFactory<Zolva::Math::CFunctionsProduct, IFunction>::Register();
template <> bool TStaticFactory<Zolva::Math::CFunctionsRatio, IFunction>::registered =
    TStaticFactory<Zolva::Math::CFunctionsRatio, IFunction>::Register();
// The flag's initialiser is what makes the call; as explicit specialisations, the four flags are
// initialised in the order written here.
template <> bool TStaticFactory<Zolva::Math::CFunctionsSum, IFunction>::registered =
    TStaticFactory<Zolva::Math::CFunctionsSum, IFunction>::Register();

} // namespace Runtime
} // namespace Zolva
