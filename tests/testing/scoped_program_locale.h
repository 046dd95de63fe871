#pragma once

#include <utility>

#include "platform/text/locale.h"

namespace vorlant::testing {

// Gives the program another locale for the life of the object and puts the previous one
// back when it goes, so a failed assertion cannot leave the next test with a foreign
// decimal separator.
class ScopedProgramLocale {
public:
    explicit ScopedProgramLocale(Locale locale) : saved_(ProgramLocale()) {
        SetProgramLocale(std::move(locale));
    }
    // The locale in force with only the decimal separator changed.
    static ScopedProgramLocale WithDecimalSeparator(char separator) {
        Locale locale = ProgramLocale();
        locale.decimal_separator = separator;
        return ScopedProgramLocale(std::move(locale));
    }
    ~ScopedProgramLocale() { SetProgramLocale(saved_); }
    ScopedProgramLocale(const ScopedProgramLocale&) = delete;
    ScopedProgramLocale& operator=(const ScopedProgramLocale&) = delete;

private:
    Locale saved_;
};

}  // namespace vorlant::testing
