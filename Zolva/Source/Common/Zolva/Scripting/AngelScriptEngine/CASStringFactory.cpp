/*
 * Shares one std::string per distinct literal, kept as the key of a map whose value counts its
 * references. Callers hold the address of that key, so each successful GetStringConstant needs one
 * ReleaseStringConstant, and the last release frees the string.
 */
#include "Zolva/Scripting/AngelScriptEngine/CASStringFactory.h"

#include <cstring>

namespace Zolva {
namespace AngelScriptEngine {

using namespace AngelScript;

CASStringFactory& CASStringFactory::Get()
{
    static CASStringFactory* factory = new CASStringFactory();
    return *factory;
}

const void* CASStringFactory::GetStringConstant(const char* data, asUINT length)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    try
    {
        // emplace leaves an existing entry as it is, so a repeated literal only raises its count.
        // Map nodes do not move, so the returned address outlasts other insertions and removals.
        auto entry = m_Constants.emplace(std::string(data ? data : "", data ? length : 0), 0).first;
        ++entry->second;
        return &entry->first;
    }
    catch (const std::exception&)
    {
        return nullptr;
    }
}

int CASStringFactory::ReleaseStringConstant(const void* text)
{
    if (!text)
        return asERROR;
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto entry = m_Constants.find(*static_cast<const std::string*>(text));
    if (entry == m_Constants.end())
        return asERROR;
    if (--entry->second == 0)
        m_Constants.erase(entry);
    return asSUCCESS;
}

int CASStringFactory::GetRawStringData(const void* text, char* data, asUINT* length) const
{
    if (!text)
        return asERROR;
    // Read without the lock, which relies on the caller still holding a reference.
    const std::string& constant = *static_cast<const std::string*>(text);
    if (length)
        *length = static_cast<asUINT>(constant.size());
    if (data)
        std::memcpy(data, constant.data(), constant.size());
    return asSUCCESS;
}

} // namespace AngelScriptEngine
} // namespace Zolva
