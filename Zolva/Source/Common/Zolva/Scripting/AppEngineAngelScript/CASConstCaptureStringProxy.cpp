/*
 * Turns a model string into script strings and joins it with other text. Both additions read
 * through GetValue, so a dead operand reaches Concatenate as an empty string.
 */
#include "Zolva/Scripting/AppEngineAngelScript/CASConstCaptureStringProxy.h"

#include "Zolva/Scripting/AngelScriptEngine/CASRunBudget.h"
#include "Zolva/Scripting/AngelScriptEngine/CASScriptString.h"

namespace Zolva {
namespace AppEngineAngelScript {

CASConstCaptureStringProxy::CASConstCaptureStringProxy(CASProxyPool* pool,
                                                       DataModel::Objects::IConstCaptureString* source)
    : TASFaceProxy(pool, source)
{
}

std::string CASConstCaptureStringProxy::GetValue() const
{
    const DataModel::Objects::IConstCaptureString* source = GetLiveFace();
    // A std::string must not be built from a null pointer, so a null value and a dead object both
    // take the empty branch below.
    const char* value = source ? source->GetValue() : nullptr;
    return value ? std::string(value) : std::string();
}

std::string CASConstCaptureStringProxy::OpAddProxy(const CASConstCaptureStringProxy& other) const
{
    return AngelScriptEngine::CASScriptString::Concatenate(GetValue(), other.GetValue());
}

std::string CASConstCaptureStringProxy::OpAddString(const std::string& text) const
{
    return AngelScriptEngine::CASScriptString::Concatenate(GetValue(), text);
}

} // namespace AppEngineAngelScript
} // namespace Zolva
