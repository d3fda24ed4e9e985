/*
 * Demangles a type's runtime name, or keeps it raw if that fails, then trims it to the bare
 * identifier.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Engine {

std::string SimpleTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler mallocs its result, so free must release it, not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string full = status == 0 && demangled ? demangled.get() : type.name();
    // Drop template arguments, then every namespace or enclosing-class qualifier.
    if (auto lt = full.find('<'); lt != std::string::npos) full.resize(lt);
    // Searched after the cut at '<', so A::Box<B::C> gives Box, not C>.
    if (auto colon = full.rfind("::"); colon != std::string::npos) full = full.substr(colon + 2);
    return full;
}

}  // namespace Engine
