#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/System/CCriticalSection.h"
#include "Zolva/DataModel/CProxyCaptureState.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The value holder of a multi-thread string proxy: the local text that the proxy's thread sees, guarded by the
// local lock against the source's side, the pending text that the source's side fills, guarded by the pending lock,
// and (CProxyCaptureState) the pending captured flag. Texts compare by their characters; a null text
// is the empty text.
//
// Threads: Init runs on the source's thread while the proxy's thread waits for it; StorePending belongs to the
// source's side and takes the pending lock, then the local lock to read the local text; TakePending, GetLocal,
// BeginWrite and EndWrite belong to the proxy's thread, the only writer of the local text, which it replaces under
// the local lock and reads without it.
class CStringValueHolder : public CProxyCaptureState
{
public:
    typedef const char* Value;

    CStringValueHolder();

    CStringValueHolder(const CStringValueHolder&) = delete;
    CStringValueHolder& operator=(const CStringValueHolder&) = delete;

    // The first text of the source, as local and pending text.
    void Init(const char* text);
    // Copies the source's text into the pending text; true when it differs from the local text.
    bool StorePending(const char* text);
    // Takes a pending text that differs from the local one; true when the local text changed.
    bool TakePending();
    // The local text, never null; valid until the local text is next replaced.
    const char* GetLocal() const;
    // A write of the proxy's thread: stores the text when it differs from the local one (true then) and remembers
    // the previous one for EndWrite. The text may point into the local one.
    bool BeginWrite(const char* text);
    // Keeps the written text when the source took the write; otherwise restores the previous local text.
    void EndWrite(bool accepted);

private:
    Core::CCharString m_Local;
    System::CCriticalSection m_LocalLock;
    Core::CCharString m_Pending;
    System::CCriticalSection m_PendingLock;
    // The proxy's thread only: the local text before a write that changed it.
    Core::CCharString m_BeforeWrite;
    bool m_WriteChanged;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
