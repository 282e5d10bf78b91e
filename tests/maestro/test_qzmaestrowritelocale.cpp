// Reals are written with a decimal point whatever the caller's C locale, which snprintf and
// maeparser's own real output follow (LC_NUMERIC).
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "maestro/qzmaestroentrywriter.h"
#include "maestro/qzmaestrorecords.h"
#include "tests/maestro/qzmaestrotesting.h"

namespace qzmaestrowritelocale_test {

namespace {

// Sets a locale whose decimal separator is a comma: an installed one, or one compiled into the
// test folder with localedef. False when neither works.
bool SetCommaLocale() {
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
    if (std::setlocale(LC_ALL, name)) return true;
  const std::string dir = QZMaestroTesting::TempMaestroPath("locales");
  const std::string command =
      "mkdir -p '" + dir + "' && localedef -i de_DE -f UTF-8 '" + dir + "/de_DE.UTF-8' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return false;
  setenv("LOCPATH", dir.c_str(), 1);
  return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

TEST(MaestroWriteLocaleTest, RealsKeepTheDecimalPointUnderACommaLocale) {
  if (!SetCommaLocale()) GTEST_SKIP() << "no locale with a decimal comma";
  char probe[16];
  std::snprintf(probe, sizeof probe, "%.1f", 1.5);
  const bool comma = std::string(probe) == "1,5";
  QZMaestro::MaestroMol mol;
  mol.ct_properties["r_m_energy"] = "-2.25";
  mol.atoms.resize(1);
  mol.atoms[0].x = 1.5;
  auto out = std::make_shared<std::ostringstream>();
  {
    QZMaestro::MaestroWriter writer(out, QZMaestro::WRITE_CREATE);
    writer.Write(mol);
    writer.Close();
  }
  std::setlocale(LC_ALL, "C");
  ASSERT_TRUE(comma) << "the locale did not switch the decimal separator";
  EXPECT_NE(out->str().find("\n  -2.25\n"), std::string::npos) << out->str();
  EXPECT_NE(out->str().find(" 1.5 "), std::string::npos) << out->str();
  EXPECT_EQ(out->str().find("1,5"), std::string::npos);
  EXPECT_EQ(out->str().find("2,25"), std::string::npos);
}

}  // namespace

}  // namespace qzmaestrowritelocale_test
