/*
 * Turns any captured failure into one that carries a readable message. A std::exception with a
 * non-empty what() passes through unchanged; one with an empty text, or a thrown value of any
 * other type, becomes an EAnonymousThreadException named after its demangled type, or "unknown
 * exception" when no type is available.
 */
#include "runner/EAnonymousThreadException.h"

#include <QtCore/qstringliteral.h>

#include <cstdlib>
#include <typeinfo>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#define LENS_HAS_CXXABI 1
#endif

using namespace Qt::StringLiterals;

namespace {

// Demangles with the C++ ABI when available (status 0 means success); otherwise, or on failure, it
// returns the raw mangled name.
QString TypeName(const char* AMangled)
{
#ifdef LENS_HAS_CXXABI
    int status = 0;
    char* demangled = abi::__cxa_demangle(AMangled, nullptr, nullptr, &status);
    if (status == 0 && demangled) {
        const QString name = QString::fromUtf8(demangled);
        std::free(demangled);
        return name;
    }
    std::free(demangled);
#endif
    return QString::fromUtf8(AMangled);
}

} // namespace

QString FailureMessage(const std::exception& AFailure)
{
    return QString::fromUtf8(AFailure.what());
}

std::exception_ptr NormalizeFailure(std::exception_ptr AFailure)
{
    if (!AFailure)
        return AFailure;
    // Rethrowing is the only way to inspect the type behind an exception_ptr.
    try {
        std::rethrow_exception(AFailure);
    } catch (const std::exception& failure) {
        const char* text = failure.what();
        if (text && *text)
            return AFailure;
        return std::make_exception_ptr(EAnonymousThreadException(TypeName(typeid(failure).name())));
    } catch (...) {
#ifdef LENS_HAS_CXXABI
        // The ABI reports the type of the value being handled even when it is no std::exception.
        if (const std::type_info* type = abi::__cxa_current_exception_type())
            return std::make_exception_ptr(EAnonymousThreadException(TypeName(type->name())));
#endif
        return std::make_exception_ptr(EAnonymousThreadException(u"unknown exception"_s));
    }
}
