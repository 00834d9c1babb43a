#pragma once

#include "Zolva/Core/Containers/IConstValueIterator.h"
#include "Zolva/Core/Core/Strings/CCharString.h"

#include <dirent.h>

namespace Zolva {
namespace System {

// Lists the entry names of one folder, in the order the platform gives them, "." and ".." included (callers
// skip them). The folder is open only between First and the end of the listing (or Close); the destructor
// closes a listing left open. A copy takes the folder path only and is not iterating. The iterator operations
// are the same as First/Next/IsEnd/GetName/Close under their iterator names. Not synchronised.
class CDirectoryWalker : public virtual Zolva::Containers::IConstValueIterator<const char*>
{
public:
    explicit CDirectoryWalker(const char* folder);
    CDirectoryWalker(const CDirectoryWalker& other);
    CDirectoryWalker& operator=(const CDirectoryWalker& other);
    ~CDirectoryWalker() override;

    // True when no folder is open: before First, after the last entry, after a failure, after Close.
    bool IsEnd() const { return m_pFolder == nullptr; }
    // Closes the folder; the walker is at its end.
    void Close();
    // Closes any open listing, opens the folder and reads its first entry; a folder that cannot be opened
    // leaves the walker at its end.
    void First();
    // Reads the next entry; after the last one the folder is closed. Nothing at the end.
    void Next();
    // The current entry's name, valid until the next call; null when there is none.
    const char* GetName() const;

    const char* GetFolder() const { return m_Folder.GetString(); }

    bool IsAtEnd() const override { return IsEnd(); }
    void MoveToEnd() override { Close(); }
    void MoveToFirst() override { First(); }
    void MoveToNext() override { Next(); }
    const char* GetCurrent() const override { return GetName(); }

private:
    void ReadEntry();

    DIR* m_pFolder;
    struct dirent* m_pEntry;
    Zolva::Core::CCharString m_Folder;
};

} // namespace System
} // namespace Zolva
