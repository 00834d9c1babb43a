#pragma once

#include "Zolva/Core/System/IClipboard.h"

struct objc_object;

namespace Zolva {
namespace System {

// The clipboard over a Cocoa pasteboard (NSPasteboard), by default the general one. The pasteboard is
// retained while held. Each operation first checks that the held object is a pasteboard and fails without
// touching anything otherwise (Clear does nothing, SetData and HasFormat answer false, GetChangeCount -1,
// GetData and CreateFormatsIterator null). The temporary Cocoa objects of each operation live in an
// autorelease pool of that operation. Main thread only.
class CClipboard : public virtual IClipboard
{
public:
    // The process-wide clipboard on the general pasteboard: created on first use, destroyed at exit.
    static CClipboard& GetInstance();

    // Null: the general pasteboard.
    explicit CClipboard(objc_object* pasteboard = nullptr);
    ~CClipboard() override;

    CClipboard(const CClipboard&) = delete;
    CClipboard& operator=(const CClipboard&) = delete;

    // Declares no types (the pasteboard becomes empty).
    void Clear() override;
    bool SetData(const void* data, unsigned size, const char* format) override;
    bool HasFormat(const char* format) const override;
    int GetChangeCount() const override;
    Zolva::Core::IConstBuffer* GetData(const char* format) const override;
    Zolva::Containers::IConstValueIterator<char const*>* CreateFormatsIterator() const override;

private:
    // The held object as a pasteboard; null when it is none.
    objc_object* GetPasteboard() const;

    objc_object* m_pPasteboard;
};

} // namespace System
} // namespace Zolva
