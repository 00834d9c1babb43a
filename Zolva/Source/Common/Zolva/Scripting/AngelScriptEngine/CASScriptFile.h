#pragma once

#include <angelscript.h>
#include <angelscript/scriptfile.h>

#include <cstddef>
#include <string>

namespace Zolva {
namespace AngelScriptEngine {

// The object behind the script type "file": the file add-on's object, opened only on regular files and with its
// writes bounded. OpenRegular never waits: the file is opened without blocking and checked to be a regular file
// before anything is read, written or truncated (a FIFO, a device, a socket or a folder is refused). Every write
// counts its bytes as the run's work and against what a run and its engine may write (CASRunBudget,
// CASScriptAccount); a write past them writes nothing, answers -1 and raises a script exception. Reference
// counted as the add-on's object; used on the thread of the run that holds it.
class CASScriptFile : public AngelScript::CScriptFile
{
public:
    CASScriptFile() {}
    CASScriptFile(const CASScriptFile&) = delete;
    CASScriptFile& operator=(const CASScriptFile&) = delete;

    // Deletes the object with its last reference (as this type, not as the add-on's).
    void Release() const;

    // Opens the path (already resolved and allowed) in the mode "r", "w" or "a": 0 on success, -1 when the path
    // cannot be opened or the mode is another one, -2 when the path is not a regular file. An open file is closed
    // first.
    int OpenRegular(const std::string& path, const std::string& mode);

    int WriteString(const std::string& text);
    int WriteInt(AngelScript::asINT64 value, AngelScript::asUINT bytes);
    int WriteUInt(AngelScript::asQWORD value, AngelScript::asUINT bytes);
    int WriteFloat(float value);
    int WriteDouble(double value);

private:
    ~CASScriptFile() {}
    // True when bytes more may be written by the run; else a script exception.
    static bool AcceptWrite(std::size_t bytes);
};

} // namespace AngelScriptEngine
} // namespace Zolva
