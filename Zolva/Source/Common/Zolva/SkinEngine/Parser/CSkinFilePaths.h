#pragma once

#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/CoreUtilities/CCharEquals.h"
#include "Zolva/Core/CoreUtilities/CCharStringHash.h"

#include <boost/unordered_map.hpp>

namespace Zolva {
namespace AppEngine {

// The files a skin names: whether a path names an accessible file or folder (one platform test per path, cached
// until ClearFileCache), and the file path attributes of user-interface elements, resolved against the parse's root
// folder. A value starting with "/" stays, any other is appended to the root folder; the result is normalised. A
// suffix is inserted before the last "." of a path (a path without "." stays). Each lookup answers a new[] path
// (the caller frees it with delete[]) or null. Owned by the parser; used on its thread.
class CSkinFilePaths
{
public:
    // The root folder is the parser's, read at each lookup.
    explicit CSkinFilePaths(const Zolva::Core::CCharString& rootFolder);
    ~CSkinFilePaths();
    CSkinFilePaths(const CSkinFilePaths&) = delete;
    CSkinFilePaths& operator=(const CSkinFilePaths&) = delete;

    bool FileExists(const char* path);
    void ClearFileCache();

    // The attribute name + nameSuffix (null: nothing); when absent and a file suffix is given, the attribute
    // `name` with the file suffix inserted into its path. No existence test.
    char* GetFilePathAttribute(const Zolva::Containers::IConstNamedAttributes& attributes, const char* name,
                               const char* nameSuffix, const char* fileSuffix) const;
    // The attribute named by all parts joined; no existence test.
    char* GetJoinedPathAttribute(const Zolva::Containers::IConstNamedAttributes& attributes,
                                 const char* const* parts, int partCount) const;
    // For k from partCount down to 1: the attribute named by the first k parts, with the remaining parts joined
    // inserted into its path; the first such file that exists.
    char* FindDerivedFile(const Zolva::Containers::IConstNamedAttributes& attributes, const char* const* parts,
                          int partCount);
    // GetJoinedPathAttribute of all parts; when absent, FindDerivedFile of the first m parts for m from partCount
    // down to 1.
    char* FindPathAttribute(const Zolva::Containers::IConstNamedAttributes& attributes, const char* const* parts,
                            int partCount);
    // The attribute named by all parts then all suffixes, without existence test; when absent, for m from
    // partCount down to 1 and f from 0, FindDerivedFile of the first m parts followed by suffixes f to the last.
    // Null when there is no part or no suffix.
    char* FindPathAttributeWithSuffixes(const Zolva::Containers::IConstNamedAttributes& attributes,
                                        const char* const* parts, int partCount, const char* const* suffixes,
                                        int suffixCount);

private:
    // Keys are the map's own new[] copies.
    typedef boost::unordered_map<const char*, bool, Zolva::CoreUtilities::CCharStringHash,
                                 Zolva::CoreUtilities::CCharEquals>
        FileCache;

    const char* GetRootFolder() const { return m_RootFolder.GetString(); }

    const Zolva::Core::CCharString& m_RootFolder;
    FileCache m_FileCache;
};

} // namespace AppEngine
} // namespace Zolva
