/*
 * Assigns and appends text to string objects on behalf of scripts. Each operator first has Fits
 * charge the run's budget for the resulting length and calls Write only when that succeeds, so a
 * refused change leaves the old value in place.
 */
#include "Zolva/Scripting/AppEngineAngelScript/CASCaptureStringProxy.h"

#include "Zolva/Scripting/AngelScriptEngine/CASRunBudget.h"

namespace Zolva {
namespace AppEngineAngelScript {

CASCaptureStringProxy::CASCaptureStringProxy(CASProxyPool* pool, DataModel::Objects::ICaptureString* target)
    : TASFaceProxy(pool, target)
{
}

void CASCaptureStringProxy::Write(const std::string& value)
{
    if (DataModel::Objects::ICaptureString* target = GetLiveFace())
        target->SetValue(value.c_str());
}

bool CASCaptureStringProxy::Fits(std::size_t currentLength, std::size_t newLength)
{
    // The model keeps what a run writes: its growth counts in the run's memory and is never given back.
    AngelScriptEngine::CASRunBudget::ChargeWork(newLength);
    // Replacing 10 characters by 25 charges 25 units of work and 15 of memory; replacing them by 5
    // charges only the work.
    return newLength <= currentLength || AngelScriptEngine::CASRunBudget::ChargeMemory(newLength - currentLength);
}

CASCaptureStringProxy& CASCaptureStringProxy::OpAssignString(const std::string& text)
{
    const std::string copy(text);
    if (Fits(GetValue().size(), copy.size()))
        Write(copy);
    return *this;
}

CASCaptureStringProxy& CASCaptureStringProxy::OpAssignProxy(const CASConstCaptureStringProxy& other)
{
    const std::string value = other.GetValue();
    if (Fits(GetValue().size(), value.size()))
        Write(value);
    return *this;
}

CASCaptureStringProxy& CASCaptureStringProxy::OpAddAssignProxy(const CASConstCaptureStringProxy& other)
{
    return OpAddAssignString(other.GetValue());
}

CASCaptureStringProxy& CASCaptureStringProxy::OpAddAssignString(const std::string& text)
{
    const std::string current = GetValue();
    // The joined text is built only after its full length has been accepted.
    if (Fits(current.size(), current.size() + text.size()))
        Write(current + text);
    return *this;
}

} // namespace AppEngineAngelScript
} // namespace Zolva
