#pragma once

#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureString.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASProxyBase.h"

#include <string>

namespace Zolva {
namespace AppEngineAngelScript {

// The script type "ConstString": reads a string object as a script string (a null value reads as empty).
class CASConstCaptureStringProxy : public CASProxyBase
{
public:
    CASConstCaptureStringProxy(CASProxyPool* pool, DataModel::Objects::IConstCaptureString* source);

    void Invalidate() override;

    // A copy of the value; empty (and "Dead object access") once the string object is gone.
    std::string GetValue() const;
    std::string OpAddProxy(const CASConstCaptureStringProxy& other) const;
    std::string OpAddString(const std::string& text) const;

    DataModel::Objects::IConstCaptureString* GetSource() const { return m_Source; }

protected:
    DataModel::Objects::IConstCaptureString* m_Source;
};

} // namespace AppEngineAngelScript
} // namespace Zolva
