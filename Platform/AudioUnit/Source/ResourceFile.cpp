#include "ResourceFile.h"

#include <fstream>
#include <sstream>

namespace AUStandIn {

bool ParseFourCharCode(const std::string& text, OSType& code)
{
    if (text.size() != 4)
        return false;
    code = 0;
    for (char c : text)
        code = (code << 8) | static_cast<unsigned char>(c);
    return true;
}

std::vector<ComponentRecord> ReadComponentResources(const std::string& bundleFolder)
{
    std::vector<ComponentRecord> records;
    std::string name = bundleFolder.substr(bundleFolder.rfind('/') + 1);
    const std::string::size_type dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    const std::string path = bundleFolder + "/Contents/Resources/" + name + ".rsrc";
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
        record.m_HasName = start != std::string::npos;
        record.m_Name = record.m_HasName ? rest.substr(start) : std::string();
        record.m_EntryFunction = entry;
        record.m_BundleFolder = bundleFolder;
        records.push_back(record);
    }
    return records;
}

} // namespace AUStandIn
