#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"

#include <cstddef>

namespace Zolva {
namespace System {

// A file path with the framework's rules: '/' separates components ('\' is accepted on input and turned into
// '/' by Normalize), paths are byte strings (UTF-8), and the operations below work on the text only, without
// touching the disk. Beside them, static operations on the file system (exists, is a folder, create folders,
// copy, remove) report failure through their result only; none prints or throws. Operations that return a
// string return a new[] zero-terminated text that the caller frees with delete[]. A CFilePath is a value: it
// owns its text and is copied like a string; not synchronised.
class CFilePath
{
public:
    CFilePath();
    CFilePath(const char* path);
    CFilePath(const CFilePath& other);
    virtual ~CFilePath();

    CFilePath& operator=(const CFilePath& other);
    CFilePath& operator=(const char* path);

    // The text; never null (an empty path reads as "").
    const char* GetString() const { return m_Path.GetString(); }
    operator const char*() const { return m_Path.GetString(); }
    int GetLength() const { return m_Path.GetLength(); }
    bool IsEmpty() const { return m_Path.IsEmpty(); }
    // Takes over a new[] text (null: the empty path).
    void Attach(char* buffer) { m_Path.Attach(buffer); }
    // Gives the text's new[] buffer to the caller (null when the path is empty); the path is left empty.
    char* Detach() { return m_Path.Detach(); }

    // Replaces every '\' by '/'.
    void ToForwardSlashes();
    // '\' to '/' and runs of '/' to one; "." and ".." components and a trailing '/' stay.
    void Normalize();
    // True when the text starts with '/'.
    bool IsAbsolute() const;
    // Appends '/' unless the text is empty or already ends with one, then the name unchanged.
    void AppendComponent(const char* name);
    void AddTrailingSeparator();
    // Removes every '/' at the end ("/" becomes empty).
    void RemoveTrailingSeparators();
    // The text up to and including its last '/'; empty when there is none.
    char* GetFolderPath() const;
    // From the last '.' of the whole text (dot included) to the end; empty when there is none. A dot in a folder
    // name counts too: "/a.b/c" gives ".b/c".
    char* GetExtension() const;
    // The last non-empty component: "/a/b/" and "/a/b" give "b", "a/" gives "a", "/" gives "".
    char* GetLastComponent() const;
    // The last component cut before its last '.'; the whole component when it has none.
    char* GetFileNameWithoutExtension() const;
    // Inserts the text just before the last '.' of the whole path; nothing when there is no '.'.
    void InsertBeforeExtension(const char* text);
    // Replaces the path by its parent, normalised: "/a/b/c" gives "/a/b", "/a/b/" gives "/a/", "/" stays "/",
    // "/a" gives "/a/..", "a" gives "a/..", "a/.." gives "a/../..", "." and "" give "..".
    void GoUp();
    // A relative path becomes the normalised base, a '/' and the old text; true. An absolute path stays; false.
    bool MakeAbsolute(const char* base);
    // Normalises the path; when it lies below the base (compared case-sensitively, the base followed by '/', with
    // "." and ".." components resolved on both sides first), the path becomes the rest after the base, which
    // then holds no ".."; true. Else false, the path normalised. A path equal to the base is not below it, nor is
    // one that leaves it through "..": "/base/dir/../../etc" is not below "/base/dir".
    bool MakeRelativeTo(const char* base);

    // The canonical absolute path of an existing entry (symbolic links and "." and ".." components resolved, as
    // realpath does); false, the text left as it was, when the entry does not exist or cannot be resolved.
    static bool GetCanonicalPath(const char* path, Core::CCharString& canonical);
    // True when the canonical path is the canonical folder itself or lies below it (a text comparison: both must
    // be canonical; "/a/bc" does not lie within "/a/b").
    static bool LiesWithin(const char* canonicalPath, const char* canonicalFolder);
    // True when an entry of that name exists (of any kind; a dangling symbolic link too).
    static bool FileExists(const char* path);
    // True when the entry exists and is a folder (a symbolic link to a folder counts).
    static bool IsDirectory(const char* path);
    // Creates one folder, readable and writable by the owner only (0700); true when created or when an entry of
    // that name exists.
    static bool CreateFolder(const char* path);
    // Creates the folder and every missing parent, each 0700, one level after the other as "mkdir -p" does
    // ("q/../q2" creates q and q2); true when the path exists afterwards (or existed). Needs no stack per level.
    static bool CreateFolderPath(const char* path);
    // Copies the bytes of a regular file. The copy is written to a temporary file beside the destination and
    // then renamed over it, so a failure leaves the destination as it was; a destination that is a symbolic
    // link is written through it. A new destination gets the source's permissions (less the process's umask),
    // an existing one keeps its own. Copying a file onto itself (the same file under any name) fails and
    // changes nothing.
    static bool CopyFile(const char* source, const char* destination);
    // Writes the bytes as the whole content of a file, in the same way as CopyFile: through a temporary file
    // renamed over the destination, so that a failure (a full disk among others) leaves an existing file whole;
    // a symbolic link is written through. An existing destination that is not a regular file (a folder, a pipe,
    // a device) is refused without being opened. A new file gets 0666 less the umask, an existing one keeps its
    // permissions.
    static bool WriteFile(const char* path, const void* data, size_t size);
    // Copies a folder tree into the destination folder (created 0700 when missing): sub-folders recursively,
    // symbolic links as links (never followed), everything else with CopyFile. A failed entry does not stop
    // the others; true only when every entry was copied. Refuses (false, nothing copied) a destination that is
    // the source or lies inside it.
    static bool CopyFolder(const char* source, const char* destination);
    // Removes a file or an empty folder; true on success.
    static bool RemoveFile(const char* path);

private:
    Zolva::Core::CCharString m_Path;
};

} // namespace System
} // namespace Zolva
