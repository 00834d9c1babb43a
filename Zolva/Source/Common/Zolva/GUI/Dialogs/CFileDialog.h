#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/GUI/Core/NativeTypes.h"

#include <vector>

namespace Zolva {
namespace GUI {

class IWindow;

namespace Dialogs {

// A modal file panel of the platform with a title, a starting place, a filter of file types and a default
// extension. Made as a local object, configured, shown (more than once if need be) and destroyed; the panel
// lives as long as the object. Paths are UTF-8 file paths. GUI thread only.
class CFileDialog
{
public:
    virtual ~CFileDialog();

    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;

    // Null: no title.
    void SetTitle(const char* title);
    // Null clears; otherwise kept normalised ('\' to '/', runs of '/' to one).
    void SetInitialDirectory(const char* path);
    // Null clears; otherwise kept normalised. Without initial directory the panel starts in the file's folder
    // with its name filled in.
    void SetInitialFile(const char* path);
    // Adds the types of the ';'-separated patterns ("*.preset;*.xml" allows "preset" and "xml"); a "*" or empty
    // piece (also "*.*") allows every file and ends the list. Types of several calls add up. The description is
    // not shown on this platform.
    void SetFilter(const char* description, const char* patterns);
    // Without the dot; appended to a chosen path whose last component has no dot.
    void SetDefaultExtension(const char* extension);
    // True at first: packages are browsed as folders.
    void SetTreatPackagesAsDirectories(bool treat) { m_TreatPackagesAsDirectories = treat; }
    // Runs the panel (application-modal: the parent is not used). True when the user confirmed: the out path is
    // then a new[] text the caller frees with delete[]; otherwise it is null.
    bool Show(IWindow* parent, char*& outPath);

protected:
    // Takes the panel (retain count 1), released by the destructor.
    explicit CFileDialog(id panel);

    // Runs the panel modally from the starting place; true on the OK result.
    virtual bool RunPanel() = 0;
    // The starting directory and file name: the stored ones, or the initial file split when there is no
    // directory.
    void GetStartingPlace(Core::CCharString& directory, Core::CCharString& file) const;
    // A new autoreleased array of the allowed types, nil when every type is allowed. Run inside a pool.
    id MakeAllowedTypes() const;

    id m_Panel;

private:
    bool m_HasAllowedTypes;
    std::vector<Core::CCharString> m_AllowedTypes;
    Core::CCharString m_InitialDirectory;
    Core::CCharString m_InitialFile;
    Core::CCharString m_DefaultExtension;
    bool m_TreatPackagesAsDirectories;
};

} // namespace Dialogs
} // namespace GUI
} // namespace Zolva
