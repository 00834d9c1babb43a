#pragma once

#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureString.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASConstCaptureStringProxy.h"

namespace Zolva {
namespace AppEngineAngelScript {

// The script type "String": writes a string object. Every new value is built in a string of its own before
// SetValue, so a string may be assigned or appended to itself.
class CASCaptureStringProxy : public CASConstCaptureStringProxy
{
public:
    CASCaptureStringProxy(CASProxyPool* pool, DataModel::Objects::ICaptureString* target);

    void Invalidate() override;

    CASCaptureStringProxy& OpAssignString(const std::string& text);
    // A dead other stores the empty string (after raising "Dead object access").
    CASCaptureStringProxy& OpAssignProxy(const CASConstCaptureStringProxy& other);
    CASCaptureStringProxy& OpAddAssignProxy(const CASConstCaptureStringProxy& other);
    CASCaptureStringProxy& OpAddAssignString(const std::string& text);

    DataModel::Objects::ICaptureString* GetTarget() const { return m_Target; }

private:
    void Write(const std::string& value);

    DataModel::Objects::ICaptureString* m_Target;
};

} // namespace AppEngineAngelScript
} // namespace Zolva
