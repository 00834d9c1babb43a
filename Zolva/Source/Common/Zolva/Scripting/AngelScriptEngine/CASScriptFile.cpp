/*
 * Lets scripts open regular files and write to them within the run's limits. OpenRegular checks
 * the path, opens it, checks the descriptor again and only then hands it to the add-on's stream in
 * file. Each write first needs that stream, then has its bytes accepted by AcceptWrite, and only
 * then reaches the add-on's method.
 */
#include "Zolva/Scripting/AngelScriptEngine/CASScriptFile.h"

#include "Zolva/Scripting/AngelScriptEngine/CASRunBudget.h"
#include "Zolva/Scripting/AngelScriptEngine/ScriptValueAlignment.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

ZOLVA_SCRIPT_VALUE_FUNCTIONS_BEGIN

namespace Zolva {
namespace AngelScriptEngine {

void CASScriptFile::Release() const
{
    if (--refCount == 0)
        delete this;
}

int CASScriptFile::OpenRegular(const std::string& path, const std::string& mode)
{
    // Runs before the mode is looked at, so an unknown mode also leaves the object closed.
    Close();
    int flags = 0;
    if (mode == "r")
        flags = O_RDONLY;
    else if (mode == "w" || mode == "a")
        flags = O_WRONLY | O_CREAT | (mode == "a" ? O_APPEND : 0);
    else
        return -1;
    // What is there is checked first (a FIFO without a reader would otherwise only fail to open for writing), and
    // again once open: opening a FIFO or a device without O_NONBLOCK may wait for ever, and nothing is truncated
    // before the check.
    struct stat status = {};
    if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
        return -2;
    const int descriptor = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return -1;
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
    {
        ::close(descriptor);
        return -2;
    }
    // O_TRUNC is left out of the flags so that "w" empties the file only here, after the second
    // check. The current flags are read back first so that clearing O_NONBLOCK keeps O_APPEND.
    if ((mode == "w" && ::ftruncate(descriptor, 0) != 0) ||
        ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) != 0)
    {
        ::close(descriptor);
        return -1;
    }
    file = ::fdopen(descriptor, mode.c_str());
    // The stream owns the descriptor only when fdopen succeeds; otherwise it must be closed here.
    if (!file)
    {
        ::close(descriptor);
        return -1;
    }
    return 0;
}

bool CASScriptFile::AcceptWrite(std::size_t bytes)
{
    // Only the file-byte charge decides the answer; the bytes stay charged even if the add-on's
    // write then fails.
    CASRunBudget::ChargeWork(bytes);
    return CASRunBudget::ChargeFileBytes(bytes);
}

int CASScriptFile::WriteString(const std::string& text)
{
    return file && AcceptWrite(text.size()) ? CScriptFile::WriteString(text) : -1;
}

int CASScriptFile::WriteInt(AngelScript::asINT64 value, AngelScript::asUINT bytes)
{
    return file && AcceptWrite(bytes) ? CScriptFile::WriteInt(value, bytes) : -1;
}

int CASScriptFile::WriteUInt(AngelScript::asQWORD value, AngelScript::asUINT bytes)
{
    return file && AcceptWrite(bytes) ? CScriptFile::WriteUInt(value, bytes) : -1;
}

int CASScriptFile::WriteFloat(float value)
{
    return file && AcceptWrite(sizeof(value)) ? CScriptFile::WriteFloat(value) : -1;
}

int CASScriptFile::WriteDouble(double value)
{
    return file && AcceptWrite(sizeof(value)) ? CScriptFile::WriteDouble(value) : -1;
}

} // namespace AngelScriptEngine
} // namespace Zolva

ZOLVA_SCRIPT_VALUE_FUNCTIONS_END
