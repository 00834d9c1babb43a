#pragma once

#include <string>
#include <vector>

namespace AngelScript {
class asIScriptEngine;
} // namespace AngelScript

namespace Zolva {
namespace AngelScriptEngine {

class CASScriptFile;

// The script type "file" of an engine, confined to the folders of the engine's script files: a script may open
// a file only when its resolved path (links and ".." followed) lies inside the resolved folder of a script file
// added to the engine, or below it. An engine with text sections only opens none. A refused open raises a
// script exception (which the engine logs) and opens nothing; an accepted one opens the resolved path when it is a
// regular file (CASScriptFile, never waiting on a FIFO or a device; others are refused with a script exception).
// The type has the file add-on's methods and property; its writes are bounded as CASScriptFile says.
class CASScriptFileAccess
{
public:
    CASScriptFileAccess();
    CASScriptFileAccess(const CASScriptFileAccess&) = delete;
    CASScriptFileAccess& operator=(const CASScriptFileAccess&) = delete;

    // Registers the type "file" on the engine (the string type must be registered first); "open" consults this
    // object, which must outlive the engine's scripts.
    void Register(AngelScript::asIScriptEngine* engine);

    // Allows the folder of a script file (resolved); false when the path does not resolve.
    bool AddScriptFileFolder(const char* scriptFilePath);
    void Clear();
    // True when the canonical path is one of the folders or lies below one.
    bool Contains(const char* canonicalPath) const;

    // The resolved path of name when a script may open it; false otherwise. A name that does not exist yet
    // resolves through its folder.
    bool Resolve(const std::string& name, std::string& resolved) const;

    // The script method "int open(const string &in, const string &in)": the add-on's open of the resolved path,
    // or -1 with a script exception when the path is refused.
    int Open(CASScriptFile* file, const std::string& name, const std::string& mode);

private:
    std::vector<std::string> m_Folders;
};

} // namespace AngelScriptEngine
} // namespace Zolva
