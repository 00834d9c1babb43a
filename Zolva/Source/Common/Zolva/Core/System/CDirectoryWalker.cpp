/*
 * Steps through a folder with opendir and readdir; a null m_pFolder marks the end, whether nothing
 * was opened, opening failed or the entries ran out.
 */
#include "Zolva/Core/System/CDirectoryWalker.h"

#include <cerrno>

namespace Zolva {
namespace System {

CDirectoryWalker::CDirectoryWalker(const char* folder) : m_pFolder(nullptr), m_pEntry(nullptr), m_Folder(folder)
{
}

// The open stream is not shared, since both destructors would then close it.
CDirectoryWalker::CDirectoryWalker(const CDirectoryWalker& other)
    : m_pFolder(nullptr), m_pEntry(nullptr), m_Folder(other.m_Folder)
{
}

CDirectoryWalker& CDirectoryWalker::operator=(const CDirectoryWalker& other)
{
    // Assigning a walker to itself leaves its listing open.
    if (this != &other)
    {
        Close();
        m_Folder = other.m_Folder;
    }
    return *this;
}

CDirectoryWalker::~CDirectoryWalker()
{
    Close();
}

void CDirectoryWalker::Close()
{
    if (m_pFolder)
        closedir(m_pFolder);
    m_pFolder = nullptr;
    // The entry belongs to the stream just closed, so GetName must no longer reach it.
    m_pEntry = nullptr;
}

void CDirectoryWalker::First()
{
    Close();
    if (m_Folder.IsEmpty())
        return;
    m_pFolder = opendir(m_Folder.GetString());
    if (m_pFolder)
        ReadEntry();
}

void CDirectoryWalker::Next()
{
    if (m_pFolder)
        ReadEntry();
}

const char* CDirectoryWalker::GetName() const
{
    return m_pEntry ? m_pEntry->d_name : nullptr;
}

void CDirectoryWalker::ReadEntry()
{
    errno = 0;
    m_pEntry = readdir(m_pFolder);
    if (!m_pEntry)
        Close();
}

} // namespace System
} // namespace Zolva
