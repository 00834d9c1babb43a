/*
 * Finds functions inside a loaded bundle by their mangled names. The dynamic linker is asked
 * first; if it does not know the name, the bundle's file is mapped and its full ELF symbol table
 * searched. The value found there is relative to the file's own layout, so the load address is
 * added to get a usable pointer. The mapping lasts only for the search, as the result points into
 * the loaded image.
 */
#include "BundleSymbols.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace OrvyEQBundleTests {

std::string MangledName(std::initializer_list<const char*> path, const char* parameters)
{
    std::string name = "_ZN";
    for (const char* part : path)
        name += std::to_string(std::strlen(part)) + part;
    return name + "E" + parameters;
}

namespace {

// The bytes of a file, mapped read-only for the lifetime of the object.
class CMappedFile
{
public:
    // Any failure leaves a null pointer and size 0, which the symbol search rejects by its size
    // test.
    explicit CMappedFile(const char* path)
    {
        const int file = open(path, O_RDONLY | O_CLOEXEC);
        if (file < 0)
            return;
        struct stat status;
        // An empty file is left out because mmap refuses a length of 0.
        if (fstat(file, &status) == 0 && status.st_size > 0)
        {
            void* bytes = mmap(nullptr, size_t(status.st_size), PROT_READ, MAP_PRIVATE, file, 0);
            if (bytes != MAP_FAILED)
            {
                m_Bytes = static_cast<const char*>(bytes);
                m_Size = size_t(status.st_size);
            }
        }
        // The mapping outlives the descriptor, so this closes it on success and failure alike.
        close(file);
    }
    ~CMappedFile()
    {
        if (m_Bytes)
            munmap(const_cast<char*>(m_Bytes), m_Size);
    }
    // A copy would unmap the same bytes a second time.
    CMappedFile(const CMappedFile&) = delete;
    CMappedFile& operator=(const CMappedFile&) = delete;

    const char* data() const { return m_Bytes; }
    size_t size() const { return m_Size; }

private:
    const char* m_Bytes = nullptr;
    size_t m_Size = 0;
};

// The value of a defined symbol `name` in the symbol table of the ELF file `image`, 0 when absent.
ElfW(Addr) FindInSymbolTable(const CMappedFile& image, const std::string& name)
{
    if (image.size() < sizeof(ElfW(Ehdr)) || std::memcmp(image.data(), ELFMAG, SELFMAG) != 0)
        return 0;
    // Headers and symbols are copied out because their offsets in the file need not suit the
    // alignment of the structs.
    ElfW(Ehdr) header;
    std::memcpy(&header, image.data(), sizeof(header));
    if (header.e_shentsize != sizeof(ElfW(Shdr)) ||
        header.e_shoff + size_t(header.e_shnum) * sizeof(ElfW(Shdr)) > image.size())
        return 0;
    std::vector<ElfW(Shdr)> sections(header.e_shnum);
    std::memcpy(sections.data(), image.data() + header.e_shoff, sections.size() * sizeof(ElfW(Shdr)));
    for (const ElfW(Shdr)& table : sections)
    {
        // For a symbol table, sh_link is the index of the section holding its names.
        if (table.sh_type != SHT_SYMTAB || table.sh_link >= sections.size())
            continue;
        const ElfW(Shdr)& strings = sections[table.sh_link];
        if (table.sh_offset + table.sh_size > image.size() || strings.sh_offset + strings.sh_size > image.size())
            return 0;
        const size_t count = table.sh_size / sizeof(ElfW(Sym));
        for (size_t i = 0; i < count; ++i)
        {
            ElfW(Sym) symbol;
            std::memcpy(&symbol, image.data() + table.sh_offset + i * sizeof(symbol), sizeof(symbol));
            // An undefined entry is only a reference to a symbol that lives elsewhere, so it has
            // no address to give.
            if (symbol.st_shndx == SHN_UNDEF || symbol.st_name >= strings.sh_size)
                continue;
            const char* symbolName = image.data() + strings.sh_offset + symbol.st_name;
            const size_t room = strings.sh_size - symbol.st_name;
            // The lengths must match as well as the bytes, so "open" does not find "open64". The
            // scan stops at the end of the string section.
            if (strnlen(symbolName, room) == name.size() && std::memcmp(symbolName, name.data(), name.size()) == 0)
                return symbol.st_value;
        }
    }
    return 0;
}

} // namespace

void* FindBundleSymbol(void* handle, const std::string& name)
{
    dlerror();
    if (void* exported = dlsym(handle, name.c_str()))
        return exported;
    struct link_map* map = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name)
        return nullptr;
    const CMappedFile image(map->l_name);
    const ElfW(Addr) value = FindInSymbolTable(image, name);
    // l_addr is the difference between the addresses in the file and in memory: a value of 0x1200
    // in a bundle loaded at 0x7f0000000000 gives 0x7f0000001200.
    return value ? reinterpret_cast<void*>(map->l_addr + value) : nullptr;
}

} // namespace OrvyEQBundleTests
