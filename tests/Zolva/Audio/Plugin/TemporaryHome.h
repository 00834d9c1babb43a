#pragma once

// Points the standard folders (Documents, the preferences, ...) at a fresh temporary home folder through the
// Cocoa stand-in's setting while it lives; the folder and everything in it go with it. Like a user's home, it
// holds Documents and the configuration folder (.config, where the preferences go) from the start.

#include "Support/TemporaryFolder.h"

#include <CocoaStandIn/Settings.h>

#include <sys/stat.h>

#include <initializer_list>

#include <string>

namespace ZolvaTest {

class CTemporaryHome
{
public:
    CTemporaryHome()
    {
        for (const char* folder : {"/Documents", "/.config"})
            mkdir((m_Folder.Path() + folder).c_str(), 0700);
        CocoaStandInSetHomeFolder(m_Folder.Path().c_str());
    }
    ~CTemporaryHome() { CocoaStandInSetHomeFolder(nullptr); }

    CTemporaryHome(const CTemporaryHome&) = delete;
    CTemporaryHome& operator=(const CTemporaryHome&) = delete;

    const std::string& Path() const { return m_Folder.Path(); }
    std::string Documents() const { return Path() + "/Documents"; }
    std::string Preferences() const { return Path() + "/.config/Preferences"; }

private:
    TemporaryFolder m_Folder;
};

} // namespace ZolvaTest
