// lv2-turtle-writer: writes an LV2 bundle's description from the built plug-in itself, so that the two cannot
// drift. It loads the bundle's shared object, makes an instance through its LV2 descriptor and reads the instance's
// description interface (LV2Description.h): the ports with their names, symbols, ranges, defaults, units, toggles
// and enumerations; then it loads each factory preset file into the instance and writes it as an LV2 preset with
// the port values and the state record that loading it gave.
//
// Usage: lv2-turtle-writer <bundle folder> <shared object name> [--ui]
// Writes manifest.ttl, <name>.ttl (the plug-in; with --ui also its X11 UI) and presets.ttl in the bundle folder.
// Exits 0 when every file was written, 1 (with a message) otherwise.

#include "ZolvaExt/LV2Plugin/LV2Description.h"

#include <lv2/atom/atom.h>
#include <lv2/state/state.h>
#include <lv2/urid/urid.h>

#include <dirent.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The URIs the instance asks to have mapped.
struct SURIDs
{
    // The entry at position k has the URID k + 1. Entries are only appended, so a number once
    // handed out keeps its meaning.
    std::vector<std::string> m_URIs;

    // The first URI gets 1, the next new one 2, and asking for the first again gives 1 again, as
    // the same URI must always map to the same number. 0 is never given out, since LV2 reserves it
    // for "not mapped".
    static LV2_URID Map(LV2_URID_Map_Handle handle, const char* uri)
    {
        SURIDs* self = static_cast<SURIDs*>(handle);
        for (size_t i = 0; i < self->m_URIs.size(); ++i)
            if (self->m_URIs[i] == uri)
                return static_cast<LV2_URID>(i + 1);
        self->m_URIs.push_back(uri);
        return static_cast<LV2_URID>(self->m_URIs.size());
    }
    // The URID must come from Map: 0 or an unknown number would index outside the vector. The
    // reference holds only until Map next adds an entry, so copy the text if it is to be kept.
    const std::string& Unmap(LV2_URID urid) const { return m_URIs[urid - 1]; }
};

// A text as a Turtle string literal.
std::string Quote(const std::string& text)
{
    // A Turtle literal in single double quotes may not contain raw line breaks, which a state text
    // or label can have, so they are escaped along with quotes and backslashes. Other bytes, UTF-8
    // included, pass through unchanged.
    std::string quoted = "\"";
    for (const char c : text)
    {
        switch (c)
        {
        case '"': quoted += "\\\""; break;
        case '\\': quoted += "\\\\"; break;
        case '\n': quoted += "\\n"; break;
        case '\r': quoted += "\\r"; break;
        case '\t': quoted += "\\t"; break;
        default: quoted += c;
        }
    }
    return quoted + "\"";
}

// A number as a Turtle decimal or integer that reads back as the same float.
std::string Number(double value, bool integer)
{
    char text[64];
    if (integer)
        std::snprintf(text, sizeof(text), "%lld", static_cast<long long>(std::llround(value)));
    else
    {
        // Nine significant digits are enough to tell any two floats apart.
        std::snprintf(text, sizeof(text), "%.9g", value);
        // A whole value printed without a point, such as 3, becomes "3.0" so that it reads as a
        // decimal. A value printed with an exponent is printed again in fixed form, because Turtle
        // reads an exponent as a double: 1000000000 gives "1e+09" first, then
        // "1000000000.000000000".
        if (!std::strpbrk(text, ".eE"))
            std::strcat(text, ".0");
        else if (std::strpbrk(text, "eE"))
            std::snprintf(text, sizeof(text), "%.9f", value);
    }
    return text;
}

std::string Prefixes()
{
    return "@prefix atom: <http://lv2plug.in/ns/ext/atom#> .\n"
           "@prefix doap: <http://usefulinc.com/ns/doap#> .\n"
           "@prefix foaf: <http://xmlns.com/foaf/0.1/> .\n"
           "@prefix log: <http://lv2plug.in/ns/ext/log#> .\n"
           "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
           "@prefix opts: <http://lv2plug.in/ns/ext/options#> .\n"
           "@prefix owl: <http://www.w3.org/2002/07/owl#> .\n"
           "@prefix pg: <http://lv2plug.in/ns/ext/port-groups#> .\n"
           "@prefix pprops: <http://lv2plug.in/ns/ext/port-props#> .\n"
           "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
           "@prefix rdf: <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .\n"
           "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n"
           "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n"
           "@prefix ui: <http://lv2plug.in/ns/extensions/ui#> .\n"
           "@prefix units: <http://lv2plug.in/ns/extensions/units#> .\n"
           "@prefix urid: <http://lv2plug.in/ns/ext/urid#> .\n\n";
}

// Folds a preset name as MakeSymbol folds a port name, so "01 Warm Bus" gives "01_warm_bus". It
// needs no prefix before a leading digit, because the result is only the tail of a URI after
// "#preset-".
std::string Symbolise(const std::string& name)
{
    std::string symbol;
    bool gap = false;
    for (const char c : name)
    {
        if (std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 0x80)
        {
            if (gap && !symbol.empty())
                symbol += '_';
            gap = false;
            symbol += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        else
            gap = true;
    }
    return symbol.empty() ? "preset" : symbol;
}

// One saved property of a state.
struct SProperty
{
    std::string m_Key;
    std::string m_Value;
};

// Plays the host's part when a state is saved: Presets passes Store as the callback and the sink
// as its handle. m_pURIDs must be set before the save, because Store needs it to turn numbers back
// into URIs.
struct SStateSink
{
    const SURIDs* m_pURIDs;
    std::vector<SProperty> m_Properties;
    bool m_Refused = false;

    static LV2_State_Status Store(LV2_State_Handle handle, uint32_t key, const void* value, size_t size,
                                  uint32_t type, uint32_t flags)
    {
        SStateSink* self = static_cast<SStateSink*>(handle);
        (void)flags;
        const char* text = static_cast<const char*>(value);
        // Only a terminated atom:String can be written as a Turtle literal, so any other type, an
        // empty value or a missing terminator is refused. The size is tested before text[size - 1]
        // is read.
        if (self->m_pURIDs->Unmap(type) != LV2_ATOM__String || size == 0 || text[size - 1] != '\0')
        {
            // Remembered separately so that a refused property fails the preset even if the save
            // call itself reports success.
            self->m_Refused = true;
            return LV2_STATE_ERR_BAD_TYPE;
        }
        // The size counts the terminator, so "abc" arrives with size 4 and 3 characters are kept.
        // Key and value are copied, as the saving instance owns the buffer only for the duration
        // of the call.
        self->m_Properties.push_back(SProperty{self->m_pURIDs->Unmap(key), std::string(text, size - 1)});
        return LV2_STATE_SUCCESS;
    }
};

// Turns one live instance into Turtle text and writes no files itself. The instance, both
// interfaces and the URID table are borrowed and must outlive the writer; the table is held by
// reference so that URIs mapped during a later save are seen as well.
class CWriter
{
public:
    CWriter(const LV2_Descriptor* descriptor, LV2_Handle instance, const ZolvaLV2Description* description,
            const LV2_State_Interface* state, const SURIDs& urids)
        : m_Instance(instance), m_pDescription(description), m_pState(state),
          m_URIDs(urids), m_URI(descriptor->URI)
    {
    }

    // The index a host reads first: it names the plug-in, the UI and each preset, and points to
    // the files holding the rest. The preset list must already have been filled by Presets, or the
    // presets would not be announced.
    std::string Manifest(const std::string& binary, const std::string& pluginFile, bool ui,
                         const std::vector<std::pair<std::string, std::string>>& presets) const
    {
        std::ostringstream out;
        out << Prefixes();
        out << "<" << m_URI << ">\n    a lv2:Plugin ;\n    lv2:binary <" << binary << "> ;\n    rdfs:seeAlso <"
            << pluginFile << "> .\n";
        if (ui)
            out << "\n<" << m_URI << "#ui>\n    a ui:X11UI ;\n    ui:binary <" << binary << "> ;\n    rdfs:seeAlso <"
                << pluginFile << "> .\n";
        for (const auto& preset : presets)
            out << "\n<" << preset.first << ">\n    a pset:Preset ;\n    lv2:appliesTo <" << m_URI
                << "> ;\n    rdfs:label " << Quote(preset.second) << " ;\n    rdfs:seeAlso <presets.ttl> .\n";
        return out.str();
    }

    // The "#state" property declared here must keep the suffix under which the instance stores its
    // record, CLV2Plugin::kStateKeySuffix; otherwise the declaration and the saved key would name
    // different things.
    std::string Plugin(const std::string& binary, bool ui) const
    {
        std::ostringstream out;
        out << Prefixes();
        const uint32_t channels = m_pDescription->GetChannelCount(m_Instance);
        // Port refers to these two groups under the same condition, so both tests must change
        // together. A mono plug-in has neither groups nor references to them.
        if (channels == 2)
            out << "<" << m_URI << "#in>\n    a pg:StereoGroup , pg:InputGroup ;\n    lv2:symbol \"in\" ;\n"
                << "    rdfs:label \"Input\" .\n\n<" << m_URI << "#out>\n    a pg:StereoGroup , pg:OutputGroup ;\n"
                << "    lv2:symbol \"out\" ;\n    rdfs:label \"Output\" ;\n    pg:source <" << m_URI << "#in> .\n\n";
        // The state record's property.
        out << "<" << m_URI << "#state>\n    a rdf:Property , owl:DatatypeProperty ;\n"
            << "    rdfs:label \"state record\" ;\n"
            << "    rdfs:comment \"The plug-in's state: the text of its state document.\" .\n\n";
        out << "<" << m_URI << ">\n    a lv2:Plugin , lv2:MultiEQPlugin , doap:Project ;\n";
        out << "    doap:name " << Quote(m_pDescription->GetName(m_Instance)) << " ;\n";
        out << "    doap:maintainer [ foaf:name " << Quote(m_pDescription->GetMaker(m_Instance)) << " ] ;\n";
        out << "    lv2:requiredFeature urid:map ;\n";
        out << "    lv2:optionalFeature lv2:hardRTCapable , log:log , opts:options ;\n";
        out << "    lv2:extensionData state:interface ;\n";
        if (ui)
            out << "    ui:ui <" << m_URI << "#ui> ;\n";
        const uint32_t count = m_pDescription->GetPortCount(m_Instance);
        for (uint32_t p = 0; p < count; ++p)
        {
            // Dereferenced without a null test, which holds because p stays below the port count.
            const ZolvaLV2Port& port = *m_pDescription->GetPort(m_Instance, p);
            // The ports form one Turtle object list: the first opens it with the predicate, later
            // ones follow a comma, and the full stop after the loop ends the plug-in's whole
            // statement.
            out << (p == 0 ? "    lv2:port [\n" : " , [\n");
            Port(out, port, channels);
            out << "    ]";
        }
        out << " .\n";
        // The UI is a subject of its own, so it may only follow once the plug-in's statement is
        // closed.
        if (ui)
            UI(out, binary);
        return out.str();
    }

    // The presets of the folder's ".preset" files, sorted by name: (URI, label) each, and their Turtle.
    bool Presets(const std::string& folder, std::vector<std::pair<std::string, std::string>>& presets,
                 std::string& turtle) const
    {
        std::vector<std::string> names;
        // A folder that cannot be opened counts as one without presets: the result is true, with
        // only the prefixes as Turtle.
        if (DIR* directory = opendir(folder.c_str()))
        {
            while (dirent* entry = readdir(directory))
            {
                const std::string file = entry->d_name;
                const std::string suffix = ".preset";
                // "Warm.preset" has 11 characters, so the stem length is 4 and the comparison
                // starts there. A file called just ".preset" has stem 0 and is skipped, since it
                // would give a preset without a name.
                const size_t stem = file.size() > suffix.size() ? file.size() - suffix.size() : 0;
                if (stem > 0 && file.compare(stem, suffix.size(), suffix) == 0)
                    names.push_back(file.substr(0, file.size() - suffix.size()));
            }
            closedir(directory);
        }
        // readdir gives no particular order; sorting makes repeated builds produce the same text.
        std::sort(names.begin(), names.end());
        std::ostringstream out;
        out << Prefixes();
        for (const std::string& name : names)
        {
            const std::string path = folder + name + ".preset";
            // Loading changes the instance, and both the state and the port values below are read
            // from it afterwards, so this has to come first. One refused file ends the whole run,
            // as a bundle lacking one of its presets should not pass unnoticed.
            if (!m_pDescription->LoadPresetFile(m_Instance, path.c_str()))
            {
                std::fprintf(stderr, "lv2-turtle-writer: the plug-in refused the preset file %s\n", path.c_str());
                return false;
            }
            // A new sink for each preset, so that neither properties nor a refusal carry over from
            // the one before.
            SStateSink sink;
            sink.m_pURIDs = &m_URIDs;
            if (m_pState->save(m_Instance, &SStateSink::Store, &sink, LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE,
                               nullptr) != LV2_STATE_SUCCESS ||
                sink.m_Refused)
            {
                std::fprintf(stderr, "lv2-turtle-writer: the plug-in saved no state for the preset %s\n", path.c_str());
                return false;
            }
            // The same URI goes into the list for the manifest and into the Turtle here; a host
            // joins the two by it.
            const std::string uri = m_URI + "#preset-" + Symbolise(name);
            presets.emplace_back(uri, name);
            out << "<" << uri << ">\n    a pset:Preset ;\n    lv2:appliesTo <" << m_URI << "> ;\n    rdfs:label "
                << Quote(name);
            const uint32_t count = m_pDescription->GetPortCount(m_Instance);
            bool first = true;
            for (uint32_t p = 0; p < count; ++p)
            {
                const ZolvaLV2Port& port = *m_pDescription->GetPort(m_Instance, p);
                // A preset can only set what the host feeds in, so audio ports and control outputs
                // such as the latency are left out.
                if (port.kind != kZolvaLV2ControlInput)
                    continue;
                out << (first ? " ;\n    lv2:port [\n" : " , [\n");
                first = false;
                // Written as a decimal whatever the port's type, so a switch that is on appears as
                // "1.0".
                out << "        lv2:symbol " << Quote(port.symbol) << " ;\n        pset:value "
                    << Number(m_pDescription->GetControlValue(m_Instance, p), false) << "\n    ]";
            }
            out << " ;\n    state:state [\n";
            // Properties are separated by semicolons, and the last one gets none because the
            // closing bracket follows.
            for (size_t k = 0; k < sink.m_Properties.size(); ++k)
                out << "        <" << sink.m_Properties[k].m_Key << "> " << Quote(sink.m_Properties[k].m_Value)
                    << (k + 1 < sink.m_Properties.size() ? " ;\n" : "\n");
            out << "    ] .\n\n";
        }
        turtle = out.str();
        return true;
    }

private:
    // Writes the inside of one port's brackets. From the group or designation on, each further
    // property brings its own leading " ;", so optional ones can be left out without leaving a
    // stray separator, and the last line ends bare.
    void Port(std::ostringstream& out, const ZolvaLV2Port& port, uint32_t channels) const
    {
        const bool audio = port.kind == kZolvaLV2AudioInput || port.kind == kZolvaLV2AudioOutput;
        const bool input = port.kind == kZolvaLV2AudioInput || port.kind == kZolvaLV2ControlInput;
        out << "        a lv2:" << (input ? "InputPort" : "OutputPort") << " , lv2:"
            << (audio ? "AudioPort" : "ControlPort") << " ;\n";
        out << "        lv2:index " << port.index << " ;\n";
        out << "        lv2:symbol " << Quote(port.symbol) << " ;\n";
        out << "        lv2:name " << Quote(port.name);
        const std::string designation = port.designation;
        // Audio ports stop here: defaults, ranges, units and scale points apply to control ports
        // only. Their designation is a port-groups name (pg:left), unlike those of the control
        // ports below, which are in the core namespace.
        if (audio)
        {
            if (channels == 2)
                out << " ;\n        pg:group <" << m_URI << (input ? "#in" : "#out") << ">";
            if (!designation.empty())
                out << " ;\n        lv2:designation pg:" << designation;
            out << "\n";
            return;
        }
        if (designation == "enabled")
            out << " ;\n        lv2:designation lv2:enabled";
        if (designation == "latency")
            out << " ;\n        lv2:designation lv2:latency ;\n        lv2:portProperty lv2:reportsLatency , "
                   "lv2:integer , pprops:notOnGUI";
        // Default, range and scale point values share this flag, so an enumeration's values are
        // all written as whole numbers, for example 2 rather than 2.0.
        const bool integer = port.integer != 0;
        out << " ;\n        lv2:default " << Number(port.defaultValue, integer);
        out << " ;\n        lv2:minimum " << Number(port.minimum, integer);
        out << " ;\n        lv2:maximum " << Number(port.maximum, integer);
        if (port.unit && *port.unit)
            out << " ;\n        units:unit units:" << port.unit;
        // At most one branch applies, with toggled ahead of enumeration. The latency port is kept
        // out of the last one because its integer property was already written with its
        // designation.
        if (port.toggled)
            out << " ;\n        lv2:portProperty lv2:toggled , lv2:integer";
        else if (port.enumeration)
            out << " ;\n        lv2:portProperty lv2:enumeration , lv2:integer";
        else if (port.integer && designation != "latency")
            out << " ;\n        lv2:portProperty lv2:integer";
        // The scale points form one object list, built like the ports: predicate before the first,
        // comma before the others.
        for (uint32_t k = 0; k < port.scalePointCount; ++k)
            out << (k == 0 ? " ;\n        lv2:scalePoint [ " : " , [ ") << "rdfs:label "
                << Quote(port.scalePoints[k].label) << " ; rdf:value " << Number(port.scalePoints[k].value, integer)
                << " ]";
        out << "\n";
    }

    // Adds the UI's own statement, under the "#ui" URI that both the manifest and the plug-in's
    // ui:ui property use.
    void UI(std::ostringstream& out, const std::string& binary) const
    {
        out << "\n<" << m_URI << "#ui>\n    a ui:X11UI ;\n    ui:binary <" << binary << "> ;\n";
        out << "    lv2:requiredFeature ui:parent , urid:map , <http://lv2plug.in/ns/ext/instance-access> , "
               "ui:idleInterface ;\n";
        out << "    lv2:optionalFeature ui:resize , ui:touch ;\n";
        out << "    lv2:extensionData ui:idleInterface , ui:showInterface";
        const uint32_t count = m_pDescription->GetPortCount(m_Instance);
        for (uint32_t p = 0; p < count; ++p)
        {
            const ZolvaLV2Port& port = *m_pDescription->GetPort(m_Instance, p);
            // The float protocol carries one control value, so notifications are requested for
            // control ports of both directions and not for audio.
            if (port.kind != kZolvaLV2ControlInput && port.kind != kZolvaLV2ControlOutput)
                continue;
            out << " ;\n    ui:portNotification [\n        ui:plugin <" << m_URI << "> ;\n        lv2:symbol "
                << Quote(port.symbol) << " ;\n        ui:protocol ui:floatProtocol\n    ]";
        }
        out << " .\n";
    }

    LV2_Handle m_Instance;
    const ZolvaLV2Description* m_pDescription;
    const LV2_State_Interface* m_pState;
    const SURIDs& m_URIDs;
    std::string m_URI;
};

bool WriteFile(const std::string& path, const std::string& text)
{
    // The text goes to a temporary file beside the target and is then renamed over it, so a failed
    // write leaves the previous file in place instead of half a description.
    const std::string temporary = path + ".tmp";
    {
        // The inner block ends the stream's life, which flushes and closes the file before it is
        // renamed.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << text;
        if (!file.good())
        {
            std::fprintf(stderr, "lv2-turtle-writer: cannot write %s\n", temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
    {
        std::fprintf(stderr, "lv2-turtle-writer: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4 || (argc == 4 && std::strcmp(argv[3], "--ui") != 0))
    {
        std::fprintf(stderr, "usage: lv2-turtle-writer <bundle folder> <shared object name> [--ui]\n");
        return 2;
    }
    std::string folder = argv[1];
    // Every later path is made by plain concatenation, so the slash is added once here.
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    const std::string binary = argv[2];
    const bool ui = argc == 4;
    // The path always contains a slash, so dlopen loads exactly this file and does not search the
    // system's library folders.
    const std::string path = folder + binary;

    // RTLD_NOW resolves all functions at once, so a missing symbol is reported here with dlerror
    // and not in the middle of writing.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
    {
        std::fprintf(stderr, "lv2-turtle-writer: cannot load %s: %s\n", path.c_str(), dlerror());
        return 1;
    }
    typedef const LV2_Descriptor* (*DescriptorFunction)(uint32_t);
    const auto entry = reinterpret_cast<DescriptorFunction>(dlsym(module, "lv2_descriptor"));
    // Index 0 is enough, as the entry point of the bundle offers a single descriptor.
    const LV2_Descriptor* descriptor = entry ? entry(0) : nullptr;
    if (!descriptor)
    {
        std::fprintf(stderr, "lv2-turtle-writer: %s has no LV2 plug-in\n", path.c_str());
        return 1;
    }
    // The URID table, the map struct and the feature list must outlive the instance: it maps its
    // state key again at each save, long after instantiate has returned.
    SURIDs urids;
    LV2_URID_Map map = {&urids, &SURIDs::Map};
    const LV2_Feature mapFeature = {LV2_URID__map, &map};
    const LV2_Feature* features[] = {&mapFeature, nullptr};
    // The instance is only asked to describe itself, load presets and save; no port is connected
    // and no block is run, so it needs no activation.
    LV2_Handle instance = descriptor->instantiate(descriptor, 48000.0, folder.c_str(), features);
    const auto* description =
        instance ? static_cast<const ZolvaLV2Description*>(descriptor->extension_data(ZOLVA_LV2_DESCRIPTION_URI))
                 : nullptr;
    const auto* state =
        instance ? static_cast<const LV2_State_Interface*>(descriptor->extension_data(LV2_STATE__interface)) : nullptr;
    // A failed instantiation arrives here as well, since both pointers are then null.
    if (!description || !state)
    {
        std::fprintf(stderr, "lv2-turtle-writer: %s did not describe itself\n", path.c_str());
        return 1;
    }
    // "name.so" gives "name" and "a.b.so" gives "a.b"; without a dot rfind returns npos, which
    // keeps the whole name.
    const std::string stem = binary.substr(0, binary.rfind('.'));
    const std::string pluginFile = stem + ".ttl";
    const CWriter writer(descriptor, instance, description, state, urids);
    // The plug-in's description first: the presets change the instance's values.
    const std::string plugin = writer.Plugin(binary, ui);
    std::vector<std::pair<std::string, std::string>> presets;
    std::string presetsTurtle;
    // The order matters: Presets fills the list and the text that the later calls use, and &&
    // stops at the first failure, so a refused preset leaves every file untouched. The manifest
    // goes last because it refers to the other two files.
    const bool written = writer.Presets(description->GetFactoryPresetsFolder(instance), presets, presetsTurtle) &&
                         WriteFile(folder + pluginFile, plugin) && WriteFile(folder + "presets.ttl", presetsTurtle) &&
                         WriteFile(folder + "manifest.ttl", writer.Manifest(binary, pluginFile, ui, presets));
    // Only now, because the writer still read ports, values and texts that belong to the instance
    // up to this point.
    descriptor->cleanup(instance);
    return written ? 0 : 1;
}
