/*
 * Turns attribute names built from parts into file paths, trying the longest name first and then
 * shorter ones whose path takes the leftover parts before its extension. FindPathAttribute and
 * FindPathAttributeWithSuffixes accept the fully named attribute as it stands, then hand shrinking
 * lists to FindDerivedFile. That method accepts a candidate only when FileExists confirms it, and
 * those answers are shared through one cache.
 */
#include "Zolva/SkinEngine/Parser/CSkinFilePaths.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/System/CFilePath.h"

#include <unistd.h>

#include <memory>
#include <vector>

namespace Zolva {
namespace AppEngine {

using Zolva::Containers::IConstNamedAttributes;
using Zolva::Core::CCharString;

namespace {

// The texts joined, from first to the one before last.
CCharString JoinParts(const char* const* parts, int first, int last)
{
    // A null part counts as empty text, and an empty range gives an empty string.
    CCharString joined;
    for (int i = first; i < last; ++i)
        joined.Append(parts[i] ? parts[i] : "");
    return joined;
}

// The path attribute with the suffix inserted before the last "." of the path (nothing for an empty suffix).
char* PathAttributeWithInsertion(const IConstNamedAttributes& attributes, const char* name, const char* suffix,
                                 const char* rootFolder)
{
    char* path = Zolva::Containers::GetPathAttribute(attributes, name, rootFolder);
    if (!path || !suffix || !*suffix)
        return path;
    // With the suffix "_on", "/s/knob.png" becomes "/s/knob_on.png". Detach takes the result out
    // again, so the caller has one array to free.
    Zolva::System::CFilePath file;
    file.Attach(path);
    file.InsertBeforeExtension(suffix);
    return file.Detach();
}

} // namespace

CSkinFilePaths::CSkinFilePaths(const CCharString& rootFolder) : m_RootFolder(rootFolder)
{
    m_FileCache.max_load_factor(1.0f);
}

CSkinFilePaths::~CSkinFilePaths()
{
    // The map does not free its raw pointer keys by itself.
    ClearFileCache();
}

bool CSkinFilePaths::FileExists(const char* path)
{
    if (!path)
        return false;
    const FileCache::const_iterator it = m_FileCache.find(path);
    if (it != m_FileCache.end())
        return it->second;
    // A missing file is remembered too: one created later stays missing here until ClearFileCache.
    const bool exists = access(path, F_OK) == 0;
    // The key is copied because callers such as FindDerivedFile free their path soon afterwards.
    m_FileCache.emplace(CCharString(path).Duplicate(), exists);
    return exists;
}

void CSkinFilePaths::ClearFileCache()
{
    // After this loop the keys dangle, so nothing may search the map before it is cleared.
    for (FileCache::iterator it = m_FileCache.begin(); it != m_FileCache.end(); ++it)
        delete[] it->first;
    m_FileCache.clear();
}

char* CSkinFilePaths::GetFilePathAttribute(const IConstNamedAttributes& attributes, const char* name,
                                        const char* nameSuffix, const char* fileSuffix) const
{
    CCharString fullName(name);
    fullName.Append(nameSuffix ? nameSuffix : "");
    char* path = Zolva::Containers::GetPathAttribute(attributes, fullName.GetString(), GetRootFolder());
    // An empty file suffix differs from null: it still falls back to the plain attribute, whose
    // path then stays unchanged.
    if (path || !fileSuffix)
        return path;
    return PathAttributeWithInsertion(attributes, name, fileSuffix, GetRootFolder());
}

char* CSkinFilePaths::GetJoinedPathAttribute(const IConstNamedAttributes& attributes, const char* const* parts,
                                          int partCount) const
{
    return Zolva::Containers::GetPathAttribute(attributes, JoinParts(parts, 0, partCount).GetString(),
                                               GetRootFolder());
}

char* CSkinFilePaths::FindDerivedFile(const IConstNamedAttributes& attributes, const char* const* parts, int partCount)
{
    // For the parts a, b, c this tries attribute "abc" unchanged, then "ab" with "c" inserted into
    // its path, then "a" with "bc" inserted.
    for (int k = partCount; k >= 1; --k)
    {
        const CCharString name = JoinParts(parts, 0, k);
        const CCharString suffix = JoinParts(parts, k, partCount);
        std::unique_ptr<char[]> path(
            PathAttributeWithInsertion(attributes, name.GetString(), suffix.GetString(), GetRootFolder()));
        // A rejected candidate is freed by the unique_ptr; release hands the accepted one to the
        // caller.
        if (path && FileExists(path.get()))
            return path.release();
    }
    return nullptr;
}

char* CSkinFilePaths::FindPathAttribute(const IConstNamedAttributes& attributes, const char* const* parts,
                                     int partCount)
{
    if (char* path = GetJoinedPathAttribute(attributes, parts, partCount))
        return path;
    // For the parts a, b the first round ends with "a" and "b" inserted, and the second tries "a"
    // with its plain path. Trailing parts are thus given up only after their derived files were
    // not found.
    for (int m = partCount; m >= 1; --m)
        if (char* path = FindDerivedFile(attributes, parts, m))
            return path;
    return nullptr;
}

char* CSkinFilePaths::FindPathAttributeWithSuffixes(const IConstNamedAttributes& attributes, const char* const* parts,
                                                 int partCount, const char* const* suffixes, int suffixCount)
{
    if (partCount <= 0 || suffixCount <= 0)
        return nullptr;
    CCharString fullName = JoinParts(parts, 0, partCount);
    fullName.Append(JoinParts(suffixes, 0, suffixCount));
    if (char* path = Zolva::Containers::GetPathAttribute(attributes, fullName.GetString(), GetRootFolder()))
        return path;
    std::vector<const char*> candidate;
    for (int m = partCount; m >= 1; --m)
    {
        for (int f = 0; f < suffixCount; ++f)
        {
            // Suffixes are dropped from the front, so the last one stays in each candidate. Parts
            // p, q with suffixes x, y give pqxy, pqy, pxy, py, in that order.
            candidate.assign(parts, parts + m);
            candidate.insert(candidate.end(), suffixes + f, suffixes + suffixCount);
            if (char* path = FindDerivedFile(attributes, candidate.data(), static_cast<int>(candidate.size())))
                return path;
        }
    }
    return nullptr;
}

} // namespace AppEngine
} // namespace Zolva
