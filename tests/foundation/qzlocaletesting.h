// A scope in which the process locale writes numbers with a decimal comma, for tests that number
// text stays locale-independent.
#ifndef QZ_TESTS_FOUNDATION_QZLOCALETESTING_H
#define QZ_TESTS_FOUNDATION_QZLOCALETESTING_H

#include <clocale>       // for std::setlocale, std::localeconv, LC_NUMERIC
#include <cstdlib>       // for std::system, setenv, unsetenv
#include <filesystem>    // for std::filesystem::remove_all
#include <string>        // for std::string
#include <system_error>  // for std::error_code

#include "tests/foundation/qzstreamtesting.h"  // for QZStreamTesting::TempPath

namespace QZLocaleTesting {

// Switches LC_NUMERIC to a locale whose decimal point is a comma for its lifetime: an installed
// one, or one compiled into a temporary folder when the locale sources are there. Tests skip when
// active() is false.
class CommaDecimalLocale {
 public:
  CommaDecimalLocale() {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"}) {
      if (TrySet(name)) return;
    }
    const std::string command = "mkdir -p '" + folder_ + "' && localedef -i de_DE -f UTF-8 -c '" +
                                folder_ + "/de_DE.UTF-8' >/dev/null 2>&1";
    if (std::system(command.c_str()) == 0) {
      ::setenv("LOCPATH", folder_.c_str(), 1);
      TrySet("de_DE.UTF-8");
      ::unsetenv("LOCPATH");
    }
  }
  ~CommaDecimalLocale() {
    std::setlocale(LC_NUMERIC, "C");
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  CommaDecimalLocale(const CommaDecimalLocale&) = delete;
  CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;
  bool active() const { return active_; }

 private:
  bool TrySet(const char* name) {
    active_ = std::setlocale(LC_NUMERIC, name) && std::localeconv()->decimal_point[0] == ',';
    return active_;
  }
  const std::string folder_ = QZStreamTesting::TempPath("locales");
  bool active_ = false;
};

}  // namespace QZLocaleTesting

#endif
