#pragma once

namespace Zolva {
namespace System {

// The file of a loaded code module (executable or shared object), found from an address inside it. The
// plug-in bundle finds its own executable, and from it its data folder, with GetModuleOf(nullptr). A value
// that owns a copy of the path; copies duplicate it.
class CModuleInfo
{
public:
    // The module that contains the address. When the dynamic loader knows none (a null address among others)
    // the path is that of the process's main executable (the host) and the base address stays null.
    explicit CModuleInfo(const void* address);
    // The main executable, as with a null address.
    CModuleInfo();
    CModuleInfo(const CModuleInfo& other);
    CModuleInfo& operator=(const CModuleInfo& other);
    ~CModuleInfo();

    // The module that contains the address; a null address means the module that contains this code (the
    // framework's own library or the plug-in bundle it is linked into), not the host.
    static CModuleInfo GetModuleOf(const void* address);

    // The file path; "" when unknown.
    const char* GetPath() const { return m_pPath ? m_pPath : ""; }
    // The part of the path after its last '/' (the whole path when it has none); "" when there is no path.
    const char* GetFileName() const;
    void* GetBaseAddress() const { return m_pBaseAddress; }

private:
    void SetPath(const char* path);

    void* m_pBaseAddress;
    char* m_pPath;
};

} // namespace System
} // namespace Zolva
