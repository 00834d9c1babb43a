/*
 * Reads a bundle's text resource file in two ways: as component records for the registry and as
 * raw 'thng' bytes for the resource calls. Both derive the file path from the bundle's folder name
 * and go line by line. They differ on malformed entries: the records leave them out with a report,
 * the raw form keeps them as shorter resources.
 */
#include "ResourceFile.h"

#include <fstream>
#include <sstream>

namespace AUStandIn {

bool ParseFourCharCode(const std::string& text, OSType& code)
{
    if (text.size() != 4)
        return false;
    code = 0;
    // The first character ends in the top byte: "thng" gives 0x74686e67. The unsigned cast keeps
    // characters above 0x7f from spilling into the higher bytes.
    for (char c : text)
        code = (code << 8) | static_cast<unsigned char>(c);
    return true;
}

namespace {

std::string ResourceFilePath(const std::string& bundleFolder)
{
    std::string name = bundleFolder.substr(bundleFolder.rfind('/') + 1);
    const std::string::size_type dot = name.rfind('.');
    // Only the last extension goes: "My.Synth.component" gives "My.Synth". A leading dot is part
    // of the name.
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return bundleFolder + "/Contents/Resources/" + name + ".rsrc";
}

} // namespace

bool ReadThingResources(const std::string& bundleFolder, std::vector<std::vector<UInt8>>& things)
{
    things.clear();
    std::ifstream file(ResourceFilePath(bundleFolder));
    if (!file)
        return false;
    std::string line;
    while (std::getline(file, line))
    {
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        if (kind != "thng")
            continue;
        std::vector<UInt8> bytes;
        std::string field;
        int codes = 0;
        OSType code = 0;
        // Stops at the first field that is not a code, so the resource holds just the codes before
        // it. They are stored in the machine's byte order.
        while (codes < 3 && fields >> field && ParseFourCharCode(field, code))
        {
            const UInt8* word = reinterpret_cast<const UInt8*>(&code);
            bytes.insert(bytes.end(), word, word + sizeof(code));
            ++codes;
        }
        // Three codes make 12 bytes; two zero words after them bring the resource to 20, the size
        // of a ComponentDescription with its flags and mask.
        if (codes == 3)
            bytes.resize(bytes.size() + 2 * sizeof(UInt32), 0);
        things.push_back(bytes);
    }
    return true;
}

std::vector<ComponentRecord> ReadComponentResources(const std::string& bundleFolder)
{
    std::vector<ComponentRecord> records;
    const std::string path = ResourceFilePath(bundleFolder);
    std::ifstream file(path);
    if (!file)
        return records;
    std::string line;
    int number = 0;
    while (std::getline(file, line))
    {
        ++number;
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string kind, type, subtype, manufacturer, entry;
        fields >> kind >> type >> subtype >> manufacturer >> entry;
        ComponentRecord record{};
        // An entry function is the last field read, so an empty one also reveals a line with too
        // few fields.
        if (kind != "thng" || entry.empty() || !ParseFourCharCode(type, record.m_Description.componentType) ||
            !ParseFourCharCode(subtype, record.m_Description.componentSubType) ||
            !ParseFourCharCode(manufacturer, record.m_Description.componentManufacturer))
        {
            Report("%s:%d: not a 'thng' entry, skipped", path.c_str(), number);
            continue;
        }
        std::string rest;
        std::getline(fields, rest);
        const std::string::size_type start = rest.find_first_not_of(" \t");
        // Everything after the entry function is the name, inner spaces included.
        record.m_HasName = start != std::string::npos;
        record.m_Name = record.m_HasName ? rest.substr(start) : std::string();
        record.m_EntryFunction = entry;
        record.m_BundleFolder = bundleFolder;
        records.push_back(record);
    }
    return records;
}

} // namespace AUStandIn
