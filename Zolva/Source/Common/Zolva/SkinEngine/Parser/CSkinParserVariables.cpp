/*
 * Defines variables from elements, drops local ones when their scope closes, and expands
 * references in attribute values and texts. Definitions and expansion meet in one name table, so a
 * reference sees the value set last. Beside it runs a stack of local names with depths; each fall
 * of the depth trims its end and deletes those names from the table. The depth must therefore
 * already include an element when its definition is handled. The session receives the messages,
 * counts the text made by attribute substitution and can refuse more.
 */
#include "Zolva/SkinEngine/Parser/CSkinParserVariables.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Containers/AttributeVariables.h"
#include "Zolva/Core/Containers/IConstValueIterator.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/Core/Strings/IntToString.h"
#include "Zolva/Core/System/CFilePath.h"
#include "Zolva/Core/System/StandardFolders.h"
#include "Zolva/Math/Formula/FormulaToFunction.h"
#include "Zolva/SkinEngine/Parser/CSkinParseSession.h"
#include "Zolva/SkinEngine/Parser/IParserElementHandler.h"

#include <climits>
#include <cmath>
#include <locale>
#include <sstream>

namespace Zolva {
namespace AppEngine {

using Zolva::Containers::IConstNamedAttributes;
using Zolva::Core::CCharString;

namespace {

// The text of a formula variable: the decimal integer when the value is one that an int holds, else the number
// with 20 significant digits in the classic locale (a value that is not finite included: "nan", "inf").
CCharString FormulaValueText(double value)
{
    CCharString text;
    // The bounds protect the cast, which is undefined for a double that no int can hold. 4.0 gives
    // "4"; 2147483648 is one past the range and is written by the stream.
    if (std::isfinite(value) && value >= static_cast<double>(INT_MIN) && value <= static_cast<double>(INT_MAX) &&
        value == static_cast<double>(static_cast<int>(value)))
    {
        Zolva::Core::IntToString(static_cast<int>(value), text);
        return text;
    }
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    // At this precision 0.5 is written "0.5" and 2147483648 keeps all its digits, while 1e20, with
    // 21 digits, becomes "1e+20".
    stream.precision(20);
    stream << value;
    text.Assign(stream.str().c_str());
    return text;
}

} // namespace

// The session is kept by reference and must outlive this object.
CSkinParserVariables::CSkinParserVariables(CSkinParseSession& session) : m_Session(session), m_Depth(0) {}

void CSkinParserVariables::SetBuiltins()
{
    char* folder = nullptr;
    Zolva::System::GetApplicationsFolder(folder);
    // The folder call hands over an array, which the smart pointer frees at the end of the method.
    const std::unique_ptr<char[]> applications(folder);
    // Without this reset, a second call that left the pointer alone would make both smart pointers
    // own, and free, the same array.
    folder = nullptr;
    Zolva::System::GetUserDocumentsFolder(folder);
    const std::unique_ptr<char[]> documents(folder);
    m_Values.SetValue("_SYSTEM_TYPE_", "Mac");
    // All three program folder names get the same folder, so skins may use any of them.
    m_Values.SetValue("_PROGRAM_FILES_PATH_", applications.get());
    m_Values.SetValue("_PROGRAM_FILES_PATH_X86_", applications.get());
    m_Values.SetValue("_PROGRAM_FILES_PATH_X64_", applications.get());
    m_Values.SetValue("_USER_DOCUMENTS_PATH_", documents.get());
    m_Values.SetValue("_PROCESSOR_ARCHITECTURE_", "x86");
}

// Overwrites both variables and keeps no earlier value, so after an included file the outer file's
// path has to be set again.
void CSkinParserVariables::SetFileVariables(const char* currentFile)
{
    m_Values.SetValue("_FILE_", currentFile);
    Zolva::System::CFilePath file(currentFile);
    m_Values.SetValue("_DIR_", CCharString(file.GetFolderPath(), true).GetString());
}

void CSkinParserVariables::Clear()
{
    // Scopes go together with the values: a scope left over would delete a variable of the same
    // name in the next parse.
    m_LocalVariables.clear();
    m_Values.Clear();
    m_Depth = 0;
}

void CSkinParserVariables::EndScopes()
{
    // Looking at the last entry is enough, because depths do not decrease from front to back:
    // deeper scopes are removed whenever the depth falls, before new ones are added.
    while (!m_LocalVariables.empty() && m_LocalVariables.back().m_Depth > m_Depth)
    {
        m_Values.RemoveValue(m_LocalVariables.back().m_Name.GetString());
        m_LocalVariables.pop_back();
    }
}

bool CSkinParserVariables::OnVariable(const IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetValue("id");
    if (!id || !*id)
    {
        m_Session.Log(Zolva::Core::IMessageLog::kError, "mandatory id for VARIABLE attribute empty or missing");
        return false;
    }
    const CCharString name(id);
    // Without override="true" the redefinition is reported, but it takes place either way.
    if (m_Values.GetValue(name.GetString()) && !Zolva::Containers::IsAttributeValue(attributes, "override", "true"))
    {
        CCharString message(name);
        message.Append(" variable already in use. New definition will overwrite previous one.");
        m_Session.Log(Zolva::Core::IMessageLog::kWarning, message);
    }
    // An element with both attributes uses the formula and ignores "value".
    if (const char* formula = attributes.GetValue("formula"))
    {
        const std::unique_ptr<Zolva::Math::IConstant> constant(Zolva::Math::FormulaToConstant(formula));
        if (!constant)
        {
            CCharString message(name);
            message.Append(":'");
            message.Append(formula);
            message.Append("' is an invalid formula.");
            m_Session.Log(Zolva::Core::IMessageLog::kError, message);
            // The table is untouched here, so an earlier value of the variable remains.
            return false;
        }
        m_Values.SetValue(name.GetString(), FormulaValueText(constant->GetValue()).GetString());
        return true;
    }
    const char* value = attributes.GetValue("value");
    m_Values.SetValue(name.GetString(), value ? value : "");
    return true;
}

bool CSkinParserVariables::OnLocalVariable(const IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetValue("id");
    // Has to be asked before OnVariable, which may itself create the name.
    const bool existed = id && *id && m_Values.GetValue(id);
    const CCharString name(id ? id : "");
    const bool result = OnVariable(attributes);
    // A variable that existed before is overwritten without a scope, so EndScopes does not remove
    // it on account of this element.
    if (!existed && !name.IsEmpty())
    {
        // The element's own level is the current depth: the scope is the enclosing element.
        SLocalVariable scope;
        // For a LOCAL_VARIABLE at depth 3 the scope is 2. Leaving the element itself brings the
        // depth to 2 and keeps the variable; leaving the enclosing element brings it to 1, and
        // EndScopes removes it.
        scope.m_Depth = m_Depth - 1;
        scope.m_Name = name;
        m_LocalVariables.push_back(scope);
    }
    return result;
}

// Expands the values one by one, writing back only those that changed. The result is set on every
// path, so it can be used even after false, though some values may then still hold references.
bool CSkinParserVariables::Substitute(const char* element, const IConstNamedAttributes& attributes, bool plain,
                                      std::unique_ptr<Zolva::Containers::CNamedAttributes>& copy,
                                      const IConstNamedAttributes*& result)
{
    result = &attributes;
    // For a plain set neither a copy nor a walk is made, and the result is the caller's own set.
    if (plain)
        return true;
    Zolva::Containers::INamedAttributes& writable = Writable(attributes, copy);
    result = &writable;
    const std::unique_ptr<Zolva::Containers::IConstValueIterator<const char*>> names(writable.CreateNamesIterator());
    const std::unique_ptr<Zolva::Containers::IConstValueIterator<const char*>> values(
        writable.CreateValuesIterator());
    if (!names || !values)
        return true;
    bool complete = true;
    CCharString working;
    // The two iterators advance in step, which is what pairs each value with its name.
    for (names->MoveToFirst(), values->MoveToFirst(); !names->IsAtEnd() && !values->IsAtEnd();
         names->MoveToNext(), values->MoveToNext())
    {
        // Expansion works on a copy, so a value that turns out too long is still intact in the
        // set.
        working.Assign(values->GetCurrent());
        switch (Zolva::Containers::ExpandAttributeVariablesWithin(m_Values, working, '$',
                                                                  IParserElementHandler::kMaxSubstitutedLength))
        {
        case Zolva::Containers::kVariablesExpanded:
            // The length after expansion is charged, not the growth. A refusal ends the walk at
            // once: earlier attributes are already substituted, this one and the later ones are
            // not.
            if (!m_Session.ChargeText(working.GetLength()))
                return false;
            // Replacing the value of an existing name keeps the walk's position.
            writable.SetValue(names->GetCurrent(), working.GetString());
            break;
        case Zolva::Containers::kExpansionTooLong:
        {
            CCharString message(m_Session.Where());
            message.Append(": '");
            message.Append(element);
            message.Append("': attribute '");
            message.Append(names->GetCurrent());
            message.Append("' would grow past 16 MiB by substituting variables; it is left as written");
            m_Session.Log(Zolva::Core::IMessageLog::kError, message);
            // Unlike a refused charge, this does not end the walk; the remaining attributes are
            // still expanded.
            complete = false;
            break;
        }
        // Nothing was expanded, so there is nothing to charge or write back.
        default:
            break;
        }
    }
    return complete;
}

void CSkinParserVariables::ExpandText(CCharString& text)
{
    if (Zolva::Containers::ExpandAttributeVariablesWithin(m_Values, text, '$',
                                                          IParserElementHandler::kMaxSubstitutedLength) ==
        Zolva::Containers::kExpansionTooLong)
    {
        CCharString message(m_Session.Where());
        message.Append(": a text would grow past 16 MiB by substituting variables; it is left as written");
        m_Session.Log(Zolva::Core::IMessageLog::kError, message);
        // With no return value to carry the error, the failure is recorded in the session.
        m_Session.Fail();
    }
}

Zolva::Containers::INamedAttributes&
CSkinParserVariables::Writable(const IConstNamedAttributes& attributes,
                               std::unique_ptr<Zolva::Containers::CNamedAttributes>& copy)
{
    // A copy made earlier is used again, so changes already made in it are kept.
    if (copy)
        return *copy;
    // Every caller hands a writable set; a read-only one is worked on in a copy.
    Zolva::Containers::INamedAttributes* writable =
        dynamic_cast<Zolva::Containers::INamedAttributes*>(const_cast<IConstNamedAttributes*>(&attributes));
    if (writable)
        return *writable;
    // The caller's pointer owns the copy, so the returned reference is valid only as long as that
    // pointer holds it.
    copy.reset(new Zolva::Containers::CNamedAttributes(attributes));
    return *copy;
}

} // namespace AppEngine
} // namespace Zolva
