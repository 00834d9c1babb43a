/*
 * Registers the script type "file" and decides which paths its open method may reach.
 * AddScriptFileFolder collects canonical folders in m_Folders; Open passes a name through Resolve,
 * which compares the resulting path with those folders, and gives only an accepted path to
 * CASScriptFile::OpenRegular. Until a folder has been added, every name is refused. Text reads go
 * through local wrappers that reserve the string's memory before the add-on reads, while number
 * reads and the position methods are bound to the add-on directly.
 */
#include "Zolva/Scripting/AngelScriptEngine/CASScriptFileAccess.h"

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/System/CFilePath.h"
#include "Zolva/Scripting/AngelScriptEngine/CASRunBudget.h"
#include "Zolva/Scripting/AngelScriptEngine/CASScriptFile.h"
#include "Zolva/Scripting/AngelScriptEngine/CASScriptString.h"
#include "Zolva/Scripting/AngelScriptEngine/ScriptValueAlignment.h"

#include <angelscript.h>
#include <angelscript/scriptfile.h>

#include <algorithm>
#include <string>


ZOLVA_SCRIPT_VALUE_FUNCTIONS_BEGIN

namespace Zolva {
namespace AngelScriptEngine {

namespace {

// The canonical absolute path of an existing file or folder; false when it does not resolve.
bool ScriptFileRealPath(const std::string& path, std::string& resolved)
{
    Core::CCharString canonical;
    if (!System::CFilePath::GetCanonicalPath(path.c_str(), canonical))
        return false;
    resolved = canonical.GetString();
    return true;
}

CASScriptFile* ScriptFileFactory()
{
    return new CASScriptFile();
}

// The bytes left to read from the file's position (0 when the file is not open or not seekable).
std::size_t BytesLeft(AngelScript::CScriptFile* file)
{
    const int size = file->GetSize();
    const int position = file->GetPos();
    // The comparison comes before the subtraction: size 100 at position 40 leaves 60, while a
    // position of 120 gives 0 and not a huge unsigned value.
    return size > 0 && position >= 0 && size > position ? static_cast<std::size_t>(size - position) : 0;
}

// readString: the add-on makes room for the whole length before it reads; here only for what the file holds,
// and that counted in the run's memory first.
std::string ReadString(unsigned int length, AngelScript::CScriptFile* file)
{
    // Asking for 4000000000 bytes when 10 are left reads 10.
    const std::size_t bytes = std::min<std::size_t>(length, BytesLeft(file));
    std::string text;
    if (!CASScriptString::Reserve(text, bytes))
        return text;
    text = file->ReadString(static_cast<unsigned int>(bytes));
    return text;
}

// readLine: a line is at most what is left of the file; counted before it is read.
std::string ReadLine(AngelScript::CScriptFile* file)
{
    std::string text;
    if (!CASScriptString::Reserve(text, BytesLeft(file)))
        return text;
    // Measured before the assignment replaces the buffer. With 1000 bytes left 1001 are charged;
    // if the line's string then takes 121 heap bytes, 880 are given back.
    const std::size_t reserved = CASScriptString::HeapBytes(text);
    text = file->ReadLine();
    // The add-on's text replaces the reserved one.
    const std::size_t taken = CASScriptString::HeapBytes(text);
    if (taken < reserved)
        CASRunBudget::CreditMemory(reserved - taken);
    else
        CASRunBudget::ChargeMemory(taken - reserved);
    return text;
}

} // namespace

CASScriptFileAccess::CASScriptFileAccess() {}

bool CASScriptFileAccess::AddScriptFileFolder(const char* scriptFilePath)
{
    std::string file;
    if (!scriptFilePath || !ScriptFileRealPath(scriptFilePath, file))
        return false;
    // The canonical path is absolute, so a slash is found: "/a/b/main.as" gives "/a/b", and
    // "/main.as" gives an empty text, which means the root.
    std::string folder = file.substr(0, file.find_last_of('/'));
    if (folder.empty())
        folder = "/";
    for (const std::string& known : m_Folders)
        if (known == folder)
            return true;
    m_Folders.push_back(folder);
    return true;
}

bool CASScriptFileAccess::Contains(const char* canonicalPath) const
{
    for (const std::string& folder : m_Folders)
        if (System::CFilePath::LiesWithin(canonicalPath, folder.c_str()))
            return true;
    return false;
}

void CASScriptFileAccess::Clear()
{
    m_Folders.clear();
}

bool CASScriptFileAccess::Resolve(const std::string& name, std::string& resolved) const
{
    if (m_Folders.empty() || name.empty())
        return false;
    std::string path;
    // An existing name is resolved whole. For a new one only the folder is: "data/new.txt", with
    // "data/" resolving to "/srv/data", becomes "/srv/data/new.txt".
    if (!ScriptFileRealPath(name, path))
    {
        // A file to be created: its folder must exist and resolve; the last name must be a plain one.
        const std::string::size_type slash = name.find_last_of('/');
        const std::string leaf = slash == std::string::npos ? name : name.substr(slash + 1);
        // The slash stays on the parent so that "/new.txt" has the parent "/" and not an empty
        // name.
        const std::string parent = slash == std::string::npos ? std::string(".") : name.substr(0, slash + 1);
        // The leaf is appended as written, so ".." must stop here: as text it would lie below the
        // folder, on disk above it. A name ending in a slash has an empty leaf and is refused too.
        if (leaf.empty() || leaf == "." || leaf == ".." || !ScriptFileRealPath(parent, path))
            return false;
        path += (path == "/" ? "" : "/") + leaf;
    }
    for (const std::string& folder : m_Folders)
    {
        // The slash test keeps siblings out: "/a/bc/x" begins with "/a/b", but the character after
        // that prefix is "c". The size test comes first so that this character exists.
        const bool below = path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                           path[folder.size()] == '/';
        // The root needs its own case because it already ends in the slash that the test above
        // looks for after the folder.
        const bool inside = folder == "/" || below;
        if (inside)
        {
            resolved = path;
            return true;
        }
    }
    return false;
}

int CASScriptFileAccess::Open(CASScriptFile* file, const std::string& name, const std::string& mode)
{
    std::string resolved;
    // A refusal returns before OpenRegular, so a file the object already had open stays open.
    if (!Resolve(name, resolved))
    {
        // Without a running script there is no context to raise the exception in, and the caller
        // sees only -1.
        if (AngelScript::asIScriptContext* context = AngelScript::asGetActiveContext())
            context->SetException(("File access refused: '" + name + "' is outside the script folders").c_str());
        return -1;
    }
    const int opened = file->OpenRegular(resolved, mode);
    if (opened == -2)
    {
        if (AngelScript::asIScriptContext* context = AngelScript::asGetActiveContext())
            context->SetException(("File access refused: '" + name + "' is not a regular file").c_str());
        return -1;
    }
    // Either 0, or -1 without an exception: a missing file or an unknown mode is left for the
    // script to test.
    return opened;
}

void CASScriptFileAccess::Register(AngelScript::asIScriptEngine* engine)
{
    using namespace AngelScript;
    // Methods taken from F are called on the CASScriptFile objects that the factory makes, and the
    // property at the end is an offset into F. Both rely on CScriptFile being the sole base, at
    // the start of the object.
    typedef CScriptFile F;
    engine->RegisterObjectType("file", 0, asOBJ_REF);
    engine->RegisterObjectBehaviour("file", asBEHAVE_FACTORY, "file @f()", asFUNCTION(ScriptFileFactory), asCALL_CDECL);
    engine->RegisterObjectBehaviour("file", asBEHAVE_ADDREF, "void f()", asMETHOD(F, AddRef), asCALL_THISCALL);
    engine->RegisterObjectBehaviour("file", asBEHAVE_RELEASE, "void f()", asMETHOD(CASScriptFile, Release),
                                    asCALL_THISCALL);
    // The script object arrives as the first argument and this object as the C++ "this", which is
    // how Open reaches m_Folders.
    engine->RegisterObjectMethod("file", "int open(const string &in, const string &in)",
                                 asMETHOD(CASScriptFileAccess, Open), asCALL_THISCALL_OBJFIRST, this);
    engine->RegisterObjectMethod("file", "int close()", asMETHOD(F, Close), asCALL_THISCALL);
    engine->RegisterObjectMethod("file", "int getSize() const", asMETHOD(F, GetSize), asCALL_THISCALL);
    engine->RegisterObjectMethod("file", "bool isEndOfFile() const", asMETHOD(F, IsEOF), asCALL_THISCALL);
    engine->RegisterObjectMethod("file", "string readString(uint)", asFUNCTION(ReadString), asCALL_CDECL_OBJLAST);
    engine->RegisterObjectMethod("file", "string readLine()", asFUNCTION(ReadLine), asCALL_CDECL_OBJLAST);
    engine->RegisterObjectMethod("file", "int64 readInt(uint)", asMETHOD(F, ReadInt), asCALL_THISCALL);
    engine->RegisterObjectMethod("file", "uint64 readUInt(uint)", asMETHOD(F, ReadUInt), asCALL_THISCALL);
    engine->RegisterObjectMethod("file", "float readFloat()", asMETHOD(F, ReadFloat), asCALL_THISCALL);
    engine->RegisterObjectMethod("file", "double readDouble()", asMETHOD(F, ReadDouble), asCALL_THISCALL);
    // The write methods must be taken from CASScriptFile: the add-on's own would bypass
    // AcceptWrite and write uncounted.
    engine->RegisterObjectMethod("file", "int writeString(const string &in)", asMETHOD(CASScriptFile, WriteString),
                                 asCALL_THISCALL);
    engine->RegisterObjectMethod("file", "int writeInt(int64, uint)", asMETHOD(CASScriptFile, WriteInt),
                                 asCALL_THISCALL);
    engine->RegisterObjectMethod("file", "int writeUInt(uint64, uint)", asMETHOD(CASScriptFile, WriteUInt),
                                 asCALL_THISCALL);
    engine->RegisterObjectMethod("file", "int writeFloat(float)", asMETHOD(CASScriptFile, WriteFloat),
                                 asCALL_THISCALL);
    engine->RegisterObjectMethod("file", "int writeDouble(double)", asMETHOD(CASScriptFile, WriteDouble),
                                 asCALL_THISCALL);
    engine->RegisterObjectMethod("file", "int getPos() const", asMETHOD(F, GetPos), asCALL_THISCALL);
    engine->RegisterObjectMethod("file", "int setPos(int)", asMETHOD(F, SetPos), asCALL_THISCALL);
    engine->RegisterObjectMethod("file", "int movePos(int)", asMETHOD(F, MovePos), asCALL_THISCALL);
    engine->RegisterObjectProperty("file", "bool mostSignificantByteFirst", asOFFSET(F, mostSignificantByteFirst));
}

} // namespace AngelScriptEngine
} // namespace Zolva

ZOLVA_SCRIPT_VALUE_FUNCTIONS_END
