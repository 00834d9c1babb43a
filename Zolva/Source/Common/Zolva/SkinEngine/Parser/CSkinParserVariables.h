#pragma once

#include "Zolva/Core/Containers/CNamedAttributes.h"
#include "Zolva/Core/Core/Strings/CCharString.h"

#include <deque>
#include <memory>

namespace Zolva {
namespace AppEngine {

class CSkinParseSession;

// The preprocessor's variables of one parse: the built-in ones, "_FILE_" and "_DIR_" of the file being read, the
// caller's, those of VARIABLE and of LOCAL_VARIABLE (which goes when the element depth falls below the enclosing
// element's), and the substitution of '$NAME$' references into attribute values and texts, each text at most
// kMaxSubstitutedLength long. It also keeps the element depth of the parse, which the scopes follow. Owned by the
// parser; messages go to the parse's session.
class CSkinParserVariables
{
public:
    explicit CSkinParserVariables(CSkinParseSession& session);
    CSkinParserVariables(const CSkinParserVariables&) = delete;
    CSkinParserVariables& operator=(const CSkinParserVariables&) = delete;

    // A variable for the running or next parse (a null value is ""; an empty name is ignored).
    void Set(const char* name, const char* value) { m_Values.SetValue(name, value); }
    const Zolva::Containers::CNamedAttributes& GetValues() const { return m_Values; }
    // The variables every parse starts with (system type, program and documents folders, architecture).
    void SetBuiltins();
    // "_FILE_" and "_DIR_" from the file being read.
    void SetFileVariables(const char* currentFile);
    // Forgets every variable and scope; the depth is 0.
    void Clear();

    // The element depth of the parse: one level more for each open element that reached a handler, a definition
    // or a template call.
    int GetDepth() const { return m_Depth; }
    void Enter() { ++m_Depth; }
    // One level less; the local variables of deeper scopes go.
    void Leave()
    {
        --m_Depth;
        EndScopes();
    }
    // Back to a depth kept before (a file whose reading stopped early); the local variables of deeper scopes go.
    void RestoreDepth(int depth)
    {
        m_Depth = depth;
        EndScopes();
    }

    // The preprocessor elements VARIABLE and LOCAL_VARIABLE.
    bool OnVariable(const Zolva::Containers::IConstNamedAttributes& attributes);
    bool OnLocalVariable(const Zolva::Containers::IConstNamedAttributes& attributes);

    // Sets result to the attributes with the variables substituted: in place when the set is writable, else in
    // the copy made. False when a value would have grown too long (it stays as written, with an Error) or the
    // texts made by substitution passed their total (the parse stops).
    bool Substitute(const char* element, const Zolva::Containers::IConstNamedAttributes& attributes, bool plain,
                    std::unique_ptr<Zolva::Containers::CNamedAttributes>& copy,
                    const Zolva::Containers::IConstNamedAttributes*& result);
    // Substitutes the variables into a text; a text that would grow too long stays as written, with an Error,
    // and the parse fails.
    void ExpandText(Zolva::Core::CCharString& text);
    // The set itself when it is writable, else a copy of it made into copy.
    static Zolva::Containers::INamedAttributes&
    Writable(const Zolva::Containers::IConstNamedAttributes& attributes,
             std::unique_ptr<Zolva::Containers::CNamedAttributes>& copy);

private:
    // A LOCAL_VARIABLE scope: the variable goes when the element depth falls below the depth.
    struct SLocalVariable
    {
        int m_Depth;
        Zolva::Core::CCharString m_Name;
    };

    // Removes the local variables whose scope is deeper than the current depth.
    void EndScopes();

    CSkinParseSession& m_Session;
    Zolva::Containers::CNamedAttributes m_Values;
    std::deque<SLocalVariable> m_LocalVariables;
    int m_Depth;
};

} // namespace AppEngine
} // namespace Zolva
