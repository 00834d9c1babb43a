/*
 * Saves a parser's root folder and current file to a data stream and, on reading, puts them back
 * straight into the parser's session.
 */
#include "Zolva/SkinEngine/Parser/CSkinParser.h"

#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"

#include <memory>

namespace Zolva {
namespace AppEngine {

bool CSkinParser::CPublicState::Serialize(Zolva::Serialization::IWriteDataStream& stream) const
{
    // Both writes run before their results are combined, so a failure of the first does not skip
    // the second.
    const bool root = stream.WriteString("rootFilePath", m_pParser->GetRootFolder());
    const bool file = stream.WriteString("currentFile", m_pParser->GetCurrentFile());
    return root && file;
}

bool CSkinParser::CPublicState::DeSerialize(const Zolva::Serialization::IReadDataStream& stream)
{
    std::unique_ptr<char[]> text;
    const bool root = stream.ReadString("rootFilePath", text);
    // A string that cannot be read leaves the session's value as it was; a null one empties it.
    if (root)
        m_pParser->m_Session.RootFolder().Assign(text ? text.get() : "");
    text.reset();
    const bool file = stream.ReadString("currentFile", text);
    if (file)
        m_pParser->m_Session.CurrentFile().Assign(text ? text.get() : "");
    // With an incremental stream, absent strings are no failure.
    return (root && file) || stream.IsIncremental();
}

} // namespace AppEngine
} // namespace Zolva
