#pragma once

#include <initializer_list>
#include <string>

namespace OrvyEQBundleTests {

// The symbol name the compiler gives a function in nested namespaces: MangledName({"Zolva", "Runtime",
// "ImplementsInterface"}, "PKcS2_") == "_ZN5Zolva7Runtime19ImplementsInterfaceEPKcS2_". `parameters` is the
// encoded parameter list ("v" for none).
std::string MangledName(std::initializer_list<const char*> path, const char* parameters);

// The address of a symbol of a loaded bundle (dlopen handle): from its dynamic symbols when the bundle exports the
// symbol, else from the symbol table of its file (kept unless the file is stripped), so a test reaches the
// bundle's own functions whatever its export list. Null when the bundle has no such symbol.
void* FindBundleSymbol(void* handle, const std::string& name);

// FindBundleSymbol as a function of type F.
template <class F>
F FindBundleFunction(void* handle, const std::string& name)
{
    return reinterpret_cast<F>(FindBundleSymbol(handle, name));
}

} // namespace OrvyEQBundleTests
