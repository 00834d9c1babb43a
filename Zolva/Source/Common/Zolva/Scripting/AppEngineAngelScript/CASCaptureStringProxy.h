#pragma once

#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureString.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASConstCaptureStringProxy.h"

namespace Zolva {
namespace AppEngineAngelScript {

// The script type "String": writes a string object. Every new value is built in a string of its own before
// SetValue, so a string may be assigned or appended to itself.
class CASCaptureStringProxy
    : public TASFaceProxy<DataModel::Objects::ICaptureString, kProxyString, CASConstCaptureStringProxy>
{
public:
    CASCaptureStringProxy(CASProxyPool* pool, DataModel::Objects::ICaptureString* target);

    CASCaptureStringProxy& OpAssignString(const std::string& text);
    // A dead other stores the empty string (after raising "Dead object access").
    CASCaptureStringProxy& OpAssignProxy(const CASConstCaptureStringProxy& other);
    CASCaptureStringProxy& OpAddAssignProxy(const CASConstCaptureStringProxy& other);
    CASCaptureStringProxy& OpAddAssignString(const std::string& text);

    DataModel::Objects::ICaptureString* GetTarget() const { return GetFace(); }

private:
    void Write(const std::string& value);
    // True when a script may replace a value of the current length by one of the new length: its growth fits the
    // run's memory (and is counted there); otherwise the script exception "Out of memory" and the value stays.
    static bool Fits(std::size_t currentLength, std::size_t newLength);
};

} // namespace AppEngineAngelScript
} // namespace Zolva
