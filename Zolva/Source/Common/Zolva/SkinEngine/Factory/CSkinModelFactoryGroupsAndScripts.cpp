// The elements that organise a model description: the persistent and exposed id lists, objects groups and script
// files.

#include "Zolva/SkinEngine/Factory/CSkinModelFactory.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/System/CFilePath.h"
#include "Zolva/Core/System/RegularFile.h"
#include "Zolva/SkinEngine/Factory/TConnectByRefWithIdCommand.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Objects/CObjectsGroup.h"
#include "Zolva/SkinEngine/Parser/CSkinParser.h"
#include "Zolva/SkinEngine/Script/IAppScriptEngine.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace Zolva {
namespace AppEngine {

using Containers::IConstNamedAttributes;
using Core::IMessageLog;

namespace {

// The pieces of a ';' list, empty ones included; none for a null text, one empty piece for an empty text.
std::vector<std::string> SplitGroupElementList(const char* list)
{
    // An empty text gives one empty piece here, because only null is turned away. Positions are
    // kept for the caller, which pairs two such lists by index: "x;;z" gives "x", "" and "z".
    std::vector<std::string> pieces;
    if (!list)
        return pieces;
    const char* start = list;
    for (const char* at = list;; ++at)
    {
        if (*at == ';' || !*at)
        {
            pieces.emplace_back(start, at);
            if (!*at)
                break;
            start = at + 1;
        }
    }
    return pieces;
}

void LogScriptFileError(IMessageLog* log, const char* what, const char* path)
{
    if (!log)
        return;
    std::string message(what);
    message.append(" '").append(path ? path : "").append("'");
    log->AddMessage(IMessageLog::kError, message.c_str(), 0);
}

} // namespace

// Loads a whole file into a buffer that ends with a zero. On failure the buffer is left null,
// since the old content is released first and the new text is moved in only when it is complete.
bool CSkinModelFactory::ReadScriptFile(const char* path, std::unique_ptr<char[]>& buffer, IMessageLog* log)
{
    buffer.reset();
    // Only a regular file is read (a folder or a FIFO is refused, never waited on).
    std::string content;
    std::string reason;
    bool missing = false;
    if (!System::ReadRegularFile(path, CSkinParser::kMaxFileSize, content, reason, &missing, "script file"))
    {
        LogScriptFileError(log, missing ? "Failed to open file" : "Failed to load file", path);
        return false;
    }
    // The nothrow form turns a failed allocation into a logged error and a false result instead of
    // an exception. The extra character holds the terminator, so an empty file still gives a valid
    // empty text.
    std::unique_ptr<char[]> text(new (std::nothrow) char[content.size() + 1]);
    if (!text)
    {
        LogScriptFileError(log, "Failed to load file", path);
        return false;
    }
    std::copy(content.begin(), content.end(), text.get());
    text[content.size()] = '\0';
    buffer = std::move(text);
    return true;
}

// Tests whether a script lies in the model's root folder or in one of the additional script
// folders. The resolved path is also handed back, because ParseScriptElement names it when it
// refuses the file.
bool CSkinModelFactory::IsScriptFileAllowed(const char* path, Core::CCharString& canonical) const
{
    if (!System::CFilePath::GetCanonicalPath(path, canonical))
        return true;
    std::vector<std::string> folders(m_ScriptFolders);
    // An empty root folder is left out of the list, so it is not resolved as if it were a folder.
    if (*m_pParser->GetRootFolder())
        folders.insert(folders.begin(), m_pParser->GetRootFolder());
    for (const std::string& folder : folders)
    {
        Core::CCharString canonicalFolder;
        // Both sides are brought to canonical form before they are compared. A folder that cannot
        // be resolved is passed over and the next one is tried.
        if (System::CFilePath::GetCanonicalPath(folder.c_str(), canonicalFolder) &&
            System::CFilePath::LiesWithin(canonical.GetString(), canonicalFolder.GetString()))
            return true;
    }
    return false;
}

bool CSkinModelFactory::ParsePersistentElement(const IConstNamedAttributes& attributes)
{
    const char* ids = attributes.GetValue("param_ids");
    // "object_ids" is read only when "param_ids" is absent. A "param_ids" that is present but
    // empty still wins, and then nothing is added.
    AddIdList(ids ? ids : attributes.GetValue("object_ids"), &m_PersistentIds);
    return true;
}

bool CSkinModelFactory::ParseExposedObjectsElement(const IConstNamedAttributes& attributes)
{
    AddIdList(attributes.GetValue("object_ids"), m_pExposedIds);
    return true;
}

// Builds a group whose members are attached by link commands, which look each one up by id in the
// objects dictionary. A group that nothing requires is skipped before any command is made.
bool CSkinModelFactory::ParseGroupElement(const IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetValue("id");
    if (!id || !*id)
    {
        Log(IMessageLog::kError, "Cannot create group, id field is empty.");
        return false;
    }
    if (!m_pRequiredIds->Contains(id))
        return true;
    CObjectsGroup* group = new CObjectsGroup();
    ParseNameAndComment(attributes, group->GetInfo());
    const std::vector<std::string> members = SplitGroupElementList(attributes.GetValue("object_ids"));
    const std::vector<std::string> aliases = SplitGroupElementList(attributes.GetValue("object_aliases"));
    for (std::size_t index = 0; index < members.size(); ++index)
    {
        const char* alias = nullptr;
        // Members and aliases are paired by position. With members "a;b;c" and aliases "x;;z", a
        // becomes x, c becomes z, and b is reported for its empty alias but still joins without
        // one. Members beyond the end of the alias list have no alias, which is not reported.
        if (index < aliases.size())
        {
            if (aliases[index].empty())
                Log(IMessageLog::kError, "Cannot create group with empty alias.");
            else
                alias = aliases[index].c_str();
        }
        auto* command = new TConnectByRefWithIdCommand<CObjectsGroup, Runtime::IDynamicObject>(
            *m_pObjectsDictionary, group, &CObjectsGroup::AddMember, members[index].c_str(), alias);
        // A member whose object leaves the model leaves the group.
        command->SetReleaseMember(&CObjectsGroup::RemoveObject);
        AddLinkCommand(command);
    }
    m_pModel->AddGroup(id, group, m_pRequiredIds, true);
    ParsePersistentAndExposed(attributes, id);
    return true;
}

// Loads a script file into the engine, either directly or after the parser has expanded its text.
// A missing engine is only a warning and returns true, so a model with scripts is not rejected for
// that reason.
bool CSkinModelFactory::ParseScriptElement(const IConstNamedAttributes& attributes)
{
    // A target model is set while a collection is being built, where script elements are refused.
    if (m_pTargetModel)
    {
        Log(IMessageLog::kWarning, "cannot use SCRIPT tag inside of a collection.");
        return false;
    }
    const char* source = attributes.GetValue("src");
    if (!source)
    {
        Log(IMessageLog::kError, "SCRIPT: missing mandatory src attribute.");
        return false;
    }
    IAppScriptEngine* engine = GetScriptEngine();
    IScriptLoader* loader = engine;
    if (!loader)
    {
        Log(IMessageLog::kWarning, "SCRIPT: current engine does not supports scripts.");
        return true;
    }
    // Reached only when there is an engine, so the ids a script requires are not exposed if the
    // script cannot be loaded at all.
    AddIdList(attributes.GetValue("requires"), m_pExposedIds);
    System::CFilePath path(m_pParser->GetRootFolder());
    path.AppendComponent(source);
    Core::CCharString canonical;
    // The folder test stands ahead of both ways of loading below and has to stay there, since
    // neither of them repeats it in this method.
    if (!IsScriptFileAllowed(path.GetString(), canonical))
    {
        std::string message = "SCRIPT: '";
        message.append(source).append("' refused: its file (").append(canonical.GetString());
        message.append(") lies outside the skin's folder.");
        Log(IMessageLog::kError, message.c_str());
        return false;
    }
    // Without preprocessing the loader is given the path and reads the file itself; otherwise the
    // text is read and expanded here and passed on under a made-up name.
    if (!Containers::IsAttributeValue(attributes, "preprocess", "true"))
        return loader->AddScriptFile(path.GetString(), m_pLog);

    std::unique_ptr<char[]> text;
    if (!ReadScriptFile(path.GetString(), text, m_pLog))
        return false;
    char* expandedText = nullptr;
    m_pParser->ExpandText(text.get(), &expandedText);
    Core::CCharString expanded;
    // The string takes over the buffer that ExpandText allocated, so there is no separate release
    // on the way out.
    expanded.Attach(expandedText);
    text.reset();
    // Counts the expansions per path. The first use of menu.js is named "menu.js#1" and the second
    // "menu.js#2", which keeps them apart even though each may expand to a different text. A file
    // that could not be read does not use up a number.
    const int instance = ++m_ScriptInstanceCounts[Core::CCharString(path.GetString())];
    std::string name(path.GetString());
    name.append("#").append(std::to_string(instance));
    return loader->AddScriptText(name.c_str(), expanded.GetString(), m_pLog);
}

} // namespace AppEngine
} // namespace Zolva
