/*
 * Handles the elements that deal in lists of ids (persistent, exposed, group) and the one that
 * loads scripts. The pre-parse methods collect the ids an element mentions, and the parse methods
 * then use the required set to decide whether a group is built. Group members are linked by queued
 * commands. A script goes to the loader either as a path or, when preprocessed, as expanded text
 * under a numbered name.
 */
#include "Zolva/SkinEngine/Factory/CGroupElementsParser.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/System/CFilePath.h"
#include "Zolva/Core/System/RegularFile.h"
#include "Zolva/SkinEngine/Factory/CModelElementContext.h"
#include "Zolva/SkinEngine/Factory/CSkinModelFactory.h"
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

// Does nothing without a log; a null path is shown as empty quotes.
void LogScriptFileError(IMessageLog* log, const char* what, const char* path)
{
    if (!log)
        return;
    std::string message(what);
    message.append(" '").append(path ? path : "").append("'");
    log->AddMessage(IMessageLog::kError, message.c_str(), 0);
}

} // namespace

// The buffer is emptied first, so after a failure it is null and never holds an earlier file's
// text.
bool CGroupElementsParser::ReadScriptFile(const char* path, std::unique_ptr<char[]>& buffer, IMessageLog* log)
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
    // One extra char holds the terminator: a 10-byte file takes 11. The non-throwing new turns
    // lack of memory into a logged failure.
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

bool CGroupElementsParser::IsScriptFileAllowed(const char* path, Core::CCharString& canonical) const
{
    if (!System::CFilePath::GetCanonicalPath(path, canonical))
        return true;
    // The root folder, when set, is tried before the configured script folders.
    std::vector<std::string> folders(m_Context.GetFactory().GetScriptFolders());
    if (*m_Context.GetParser().GetRootFolder())
        folders.insert(folders.begin(), m_Context.GetParser().GetRootFolder());
    for (const std::string& folder : folders)
    {
        // Both sides are compared in canonical form, so ".." parts in either path cannot change
        // the answer. A folder that has no canonical path is skipped.
        Core::CCharString canonicalFolder;
        if (System::CFilePath::GetCanonicalPath(folder.c_str(), canonicalFolder) &&
            System::CFilePath::LiesWithin(canonical.GetString(), canonicalFolder.GetString()))
            return true;
    }
    return false;
}

bool CGroupElementsParser::ParsePersistentElement(const IConstNamedAttributes& attributes)
{
    // param_ids wins whenever it is present, even if empty; object_ids is read only in its
    // absence.
    const char* ids = attributes.GetValue("param_ids");
    m_Context.AddIdList(ids ? ids : attributes.GetValue("object_ids"), &m_Context.GetPersistentIds());
    return true;
}

bool CGroupElementsParser::ParseExposedObjectsElement(const IConstNamedAttributes& attributes)
{
    m_Context.AddIdList(attributes.GetValue("object_ids"), &m_Context.GetExposedIds());
    return true;
}

bool CGroupElementsParser::ParseGroupElement(const IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetValue("id");
    if (!id || !*id)
    {
        m_Context.Log(IMessageLog::kError, "Cannot create group, id field is empty.");
        return false;
    }
    // A group nobody requires is skipped and still counts as success. A group marked in its own
    // attributes is required through RequireIdWhenMarked in the pre-parse pass.
    if (!m_Context.GetRequiredIds().Contains(id))
        return true;
    CObjectsGroup* group = new CObjectsGroup();
    m_Context.ParseNameAndComment(attributes, group->GetInfo());
    const std::vector<std::string> members = CModelElementContext::SplitList(attributes.GetValue("object_ids"));
    const std::vector<std::string> aliases = CModelElementContext::SplitList(attributes.GetValue("object_aliases"));
    // Aliases pair with members by position. Members a, b, c with aliases x, y give a as x, b as
    // y, and c with no alias; surplus aliases are ignored.
    for (std::size_t index = 0; index < members.size(); ++index)
    {
        const char* alias = nullptr;
        if (index < aliases.size())
        {
            // An empty alias is reported, but the member is still linked, under its own id.
            if (aliases[index].empty())
                m_Context.Log(IMessageLog::kError, "Cannot create group with empty alias.");
            else
                alias = aliases[index].c_str();
        }
        // Linking is deferred, so a member may be declared after the group.
        auto* command = new TConnectByRefWithIdCommand<CObjectsGroup, Runtime::IDynamicObject>(
            m_Context.GetObjects(), group, &CObjectsGroup::AddMember, members[index].c_str(), alias);
        // A member whose object leaves the model leaves the group.
        command->SetReleaseMember(&CObjectsGroup::RemoveObject);
        m_Context.AddLinkCommand(command);
    }
    m_Context.GetModel().AddGroup(id, group, &m_Context.GetRequiredIds(), true);
    m_Context.ParsePersistentAndExposed(attributes, id);
    return true;
}

bool CGroupElementsParser::ParseScriptElement(const IConstNamedAttributes& attributes)
{
    // A target model is set while content is being built for another model, and scripts are
    // refused there.
    if (m_Context.GetFactory().GetTargetModel())
    {
        m_Context.Log(IMessageLog::kWarning, "cannot use SCRIPT tag inside of a collection.");
        return false;
    }
    const char* source = attributes.GetValue("src");
    if (!source)
    {
        m_Context.Log(IMessageLog::kError, "SCRIPT: missing mandatory src attribute.");
        return false;
    }
    IAppScriptEngine* engine = m_Context.GetFactory().GetScriptEngine();
    IScriptLoader* loader = engine;
    // Having no script engine is only a warning and returns true, so the element does not fail; a
    // missing src does.
    if (!loader)
    {
        m_Context.Log(IMessageLog::kWarning, "SCRIPT: current engine does not supports scripts.");
        return true;
    }
    // Ids the script requires are exposed before its file is checked or loaded.
    m_Context.AddIdList(attributes.GetValue("requires"), &m_Context.GetExposedIds());
    System::CFilePath path(m_Context.GetParser().GetRootFolder());
    path.AppendComponent(source);
    Core::CCharString canonical;
    if (!IsScriptFileAllowed(path.GetString(), canonical))
    {
        std::string message = "SCRIPT: '";
        message.append(source).append("' refused: its file (").append(canonical.GetString());
        message.append(") lies outside the skin's folder.");
        m_Context.Log(IMessageLog::kError, message.c_str());
        return false;
    }
    // Without preprocessing the loader reads the file itself; otherwise the text is read and
    // expanded here and passed on as a string.
    if (!Containers::IsAttributeValue(attributes, "preprocess", "true"))
        return loader->AddScriptFile(path.GetString(), m_Context.GetMessageLog());

    std::unique_ptr<char[]> text;
    if (!ReadScriptFile(path.GetString(), text, m_Context.GetMessageLog()))
        return false;
    char* expandedText = nullptr;
    m_Context.GetParser().ExpandText(text.get(), &expandedText);
    Core::CCharString expanded;
    // The string takes over the buffer that ExpandText returned, so it is freed on return.
    expanded.Attach(expandedText);
    text.reset();
    // The same file may expand to different text each time, so every load gets its own name:
    // "a.js" becomes "a.js#1", then "a.js#2".
    const int instance = ++m_ScriptInstanceCounts[Core::CCharString(path.GetString())];
    std::string name(path.GetString());
    name.append("#").append(std::to_string(instance));
    return loader->AddScriptText(name.c_str(), expanded.GetString(), m_Context.GetMessageLog());
}

// Takes both attributes, since either may carry the ids, whereas the parse step for persistent
// picks one.
bool CGroupElementsParser::PreParseObjectLists(const IConstNamedAttributes& attributes)
{
    m_Context.AddIdList(attributes.GetValue("object_ids"));
    m_Context.AddIdList(attributes.GetValue("param_ids"));
    return true;
}

// Members are required whether or not the group itself is marked.
bool CGroupElementsParser::PreParseGroup(const IConstNamedAttributes& attributes)
{
    m_Context.AddIdList(attributes.GetValue("object_ids"));
    m_Context.RequireIdWhenMarked(attributes);
    return true;
}

bool CGroupElementsParser::PreParseRequires(const IConstNamedAttributes& attributes)
{
    m_Context.AddIdList(attributes.GetValue("requires"));
    return true;
}

// Numbering starts again at #1 for each path after this.
void CGroupElementsParser::ForgetScriptInstances()
{
    m_ScriptInstanceCounts.clear();
}

} // namespace AppEngine
} // namespace Zolva
