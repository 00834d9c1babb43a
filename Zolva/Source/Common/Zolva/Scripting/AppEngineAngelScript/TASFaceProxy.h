#pragma once

#include "Zolva/Scripting/AppEngineAngelScript/CASProxyBase.h"
#include "Zolva/Scripting/AppEngineAngelScript/ProxyKinds.h"

#include <type_traits>

namespace Zolva {
namespace AppEngineAngelScript {

class CASProxyPool;

// One face of a model object as a script proxy holds it: the interface pointer the proxy works through, the kind
// it stamps once its base part is built, and the forgetting of that pointer on Invalidate. Over CASProxyBase the
// face is a read-only proxy's source (or an action proxy's action); over a read-only proxy it is the writable
// proxy's target, and the base keeps the read-only face of the same object as its source. Adds no virtual slot of
// its own: Invalidate and the destructor stay the proxies' only ones. Thread: the script engine's.
template <class TFace, EProxyKind Kind, class TBase = CASProxyBase>
class TASFaceProxy : public TBase
{
public:
    // The base part first (kind 0 and appended to the pool, or the read-only face for a writable proxy), then
    // the face, then the kind.
    template <class B = TBase, std::enable_if_t<std::is_same<B, CASProxyBase>::value, int> = 0>
    TASFaceProxy(CASProxyPool* pool, TFace* face) : TBase(pool), m_Face(face)
    {
        this->SetKind(Kind);
    }
    template <class B = TBase, std::enable_if_t<!std::is_same<B, CASProxyBase>::value, int> = 0>
    TASFaceProxy(CASProxyPool* pool, TFace* face) : TBase(pool, face), m_Face(face)
    {
        this->SetKind(Kind);
    }

    void Invalidate() override
    {
        TBase::Invalidate();
        m_Face = nullptr;
    }

protected:
    TFace* GetFace() const { return m_Face; }

    // The face, or null after raising "Dead object access" once the object is gone.
    TFace* GetLiveFace() const
    {
        if (!m_Face)
            CASProxyBase::RaiseDeadObjectAccess();
        return m_Face;
    }

    // Gives the face the value of the source (a curve or surface object keeps a copy of its own). When the face
    // or the source is gone: one "Dead object access" and nothing is written.
    template <class TSource>
    void AssignValueOf(TSource* source)
    {
        if (!m_Face || !source)
        {
            CASProxyBase::RaiseDeadObjectAccess();
            return;
        }
        m_Face->SetValue(source->GetValue());
    }

private:
    TFace* m_Face;
};

} // namespace AppEngineAngelScript
} // namespace Zolva
