#pragma once

#include <angelscript.h>

#include <map>
#include <mutex>
#include <string>

namespace Zolva {
namespace AngelScriptEngine {

// The string constants of the script type "string" (std::string) for every engine of the process: one shared
// std::string per distinct literal, counted by the compiled functions that use it and freed with the last of
// them. Thread-safe (engines compile on several threads).
class CASStringFactory : public AngelScript::asIStringFactory
{
public:
    // The process's factory; never destroyed, as engines may release constants until the process ends.
    static CASStringFactory& Get();

    const void* GetStringConstant(const char* data, AngelScript::asUINT length) override;
    int ReleaseStringConstant(const void* text) override;
    int GetRawStringData(const void* text, char* data, AngelScript::asUINT* length) const override;

private:
    CASStringFactory() = default;
    ~CASStringFactory() override = default;

    std::mutex m_Mutex;
    std::map<std::string, int> m_Constants;
};

} // namespace AngelScriptEngine
} // namespace Zolva
