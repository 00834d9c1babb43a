#pragma once

#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureString.h"
#include "Zolva/Scripting/AppEngineAngelScript/TASFaceProxy.h"

#include <string>

namespace Zolva {
namespace AppEngineAngelScript {

// The script type "ConstString": reads a string object as a script string (a null value reads as empty).
class CASConstCaptureStringProxy
    : public TASFaceProxy<DataModel::Objects::IConstCaptureString, kProxyConstString>
{
public:
    CASConstCaptureStringProxy(CASProxyPool* pool, DataModel::Objects::IConstCaptureString* source);

    // A copy of the value; empty (and "Dead object access") once the string object is gone.
    std::string GetValue() const;
    std::string OpAddProxy(const CASConstCaptureStringProxy& other) const;
    std::string OpAddString(const std::string& text) const;

    DataModel::Objects::IConstCaptureString* GetSource() const { return GetFace(); }
};

} // namespace AppEngineAngelScript
} // namespace Zolva
