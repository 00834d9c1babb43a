/*
 * Carries the part shared by the open and save dialogs: it keeps the settings, runs the panel and
 * turns the chosen file into a path for the caller. Show applies the package setting and calls the
 * derived class's RunPanel, which fetches the starting place and the allowed types from here.
 * After a confirmed run the path is read from the panel and given the default extension if needed.
 * Settings stay in the object, so a later Show uses them again.
 */
#include "Zolva/GUI/Dialogs/CFileDialog.h"

#include "Zolva/Core/System/CFilePath.h"
#include "Zolva/GUI/Mac/AutoreleasePool.h"
#include "Zolva/GUI/Mac/NativePanels.h"

#include <cstring>
#include <string>

namespace Zolva {
namespace GUI {
namespace Dialogs {

namespace {

void StoreNormalised(Core::CCharString& slot, const char* path)
{
    if (!path)
    {
        slot = Core::CCharString();
        return;
    }
    System::CFilePath normalised(path);
    normalised.Normalize();
    slot = Core::CCharString(normalised.GetString());
}

char* CopyText(const std::string& text)
{
    // One byte more than the text, for the terminating zero that memcpy brings along.
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

} // namespace

CFileDialog::CFileDialog(id panel)
    : m_Panel(panel), m_HasAllowedTypes(false), m_TreatPackagesAsDirectories(true)
{
    m_AllowedTypes.reserve(3);
}

CFileDialog::~CFileDialog()
{
    Private::ReleasePanel(m_Panel);
}

void CFileDialog::SetTitle(const char* title)
{
    Private::CAutoreleasePoolScope pool;
    Private::SetPanelTitle(m_Panel, title);
}

void CFileDialog::SetInitialDirectory(const char* path)
{
    StoreNormalised(m_InitialDirectory, path);
}

void CFileDialog::SetInitialFile(const char* path)
{
    StoreNormalised(m_InitialFile, path);
}

void CFileDialog::SetFilter(const char*, const char* patterns)
{
    const std::string text = patterns ? patterns : "";
    std::size_t start = 0;
    for (;;)
    {
        const std::size_t end = text.find(';', start);
        std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Every "*." goes, wherever it stands: "*.xml" becomes "xml", and "*.*" becomes "*", which
        // the test below takes as every file.
        for (std::size_t found = piece.find("*."); found != std::string::npos; found = piece.find("*."))
            piece.erase(found, 2);
        if (piece.empty() || piece == "*")
        {
            // Types gathered before are dropped too, even those of earlier calls. A trailing ';'
            // also leads here: "*.xml;" yields "xml" and then an empty piece, so every file is
            // allowed.
            m_HasAllowedTypes = false;
            m_AllowedTypes.clear();
            return;
        }
        m_HasAllowedTypes = true;
        m_AllowedTypes.emplace_back(piece.c_str());
        if (end == std::string::npos)
            return;
        start = end + 1;
    }
}

void CFileDialog::SetDefaultExtension(const char* extension)
{
    m_DefaultExtension = Core::CCharString(extension ? extension : "");
}

bool CFileDialog::Show(IWindow*, char*& outPath)
{
    outPath = nullptr;
    Private::CAutoreleasePoolScope pool;
    // Set at each run, so a change made between two runs takes effect.
    Private::SetPanelTreatsPackagesAsFolders(m_Panel, m_TreatPackagesAsDirectories);
    if (!RunPanel())
        return false;
    std::string path = Private::GetPanelFileName(m_Panel);
    // Only the file's own name decides: a dot in a folder name is no extension.
    const std::size_t slash = path.rfind('/');
    // With the extension "xml", "/a.b/song" is searched from index 5, has no dot and becomes
    // "/a.b/song.xml"; "/a.b/song.old" and "/a.b/.song" stay as they are.
    const bool hasDot = path.find('.', slash == std::string::npos ? 0 : slash + 1) != std::string::npos;
    if (!m_DefaultExtension.IsEmpty() && !hasDot)
        path += std::string(".") + m_DefaultExtension.GetString();
    outPath = CopyText(path);
    return true;
}

void CFileDialog::GetStartingPlace(Core::CCharString& directory, Core::CCharString& file) const
{
    directory = m_InitialDirectory;
    file = m_InitialFile;
    if (!directory.IsEmpty() || file.IsEmpty())
        return;
    // "/docs/a.xml" is split into "/docs/", slash kept, and "a.xml". A name without slash leaves
    // the directory empty.
    const std::string path = m_InitialFile.GetString();
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return;
    directory = Core::CCharString(path.substr(0, slash + 1).c_str());
    file = Core::CCharString(path.substr(slash + 1).c_str());
}

id CFileDialog::MakeAllowedTypes() const
{
    return Private::MakePanelFileTypes(m_HasAllowedTypes ? &m_AllowedTypes : nullptr);
}

} // namespace Dialogs
} // namespace GUI
} // namespace Zolva
