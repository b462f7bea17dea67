/*
 * Describes the exception in flight by rethrowing it and sorting it by type, then formats the
 * report text from parts the caller supplies.
 */
#include "main/ErrorReport.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace {

// A readable class name: demangled, without namespaces.
std::string ClassName(const std::type_info* type) {
    if (type == nullptr) return "Exception";
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence free as the deleter; if it fails, the raw
    // type name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type->name();
    // Template names stay whole, because the last "::" may lie inside the arguments: cutting
    // a::B<c::D> there would leave D>.
    if (name.find('<') == std::string::npos) {
        const std::size_t cut = name.rfind("::");
        if (cut != std::string::npos) name = name.substr(cut + 2);
    }
    return name;
}

}  // namespace

TUnhandledError DescribeCurrentException() {
    TUnhandledError error;
    try {
        // A bare throw with no exception being handled ends in std::terminate.
        throw;
    } catch (const std::exception& e) {
        error.className = ClassName(&typeid(e));
        error.message = e.what();
        error.object = dynamic_cast<const void*>(&e);  // the whole object, as thrown
    } catch (...) {
        // For types outside std::exception, message stays empty and object null: throw 5 gives the
        // class name "int".
        error.className = ClassName(abi::__cxa_current_exception_type());
    }
    return error;
}

std::string ErrorReportText(const std::string& className, const std::string& moduleName,
                            std::uintptr_t address, const std::string& message, const char* lineBreak) {
    char hex[32];
    std::snprintf(hex, sizeof hex, "%08llX", static_cast<unsigned long long>(address));
    std::string text = "Exception " + className + " in module " + moduleName + " at " + hex + ".";
    text += lineBreak;
    text += message;
    if (message.empty() || message.back() != '.') text += '.';
    text += lineBreak;
    return text;
}
