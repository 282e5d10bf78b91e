// Reals are written with a decimal point whatever the caller's C locale, which snprintf and
// maeparser's own real output follow (LC_NUMERIC).
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "maestro/qzmaestroentrywriter.h"
#include "maestro/qzmaestrorecords.h"
#include "tests/foundation/qzlocaletesting.h"

namespace qzmaestrowritelocale_test {

namespace {

TEST(MaestroWriteLocaleTest, RealsKeepTheDecimalPointUnderACommaLocale) {
  // The stream is declared outside the block so that its text can be checked after the locale
  // object is gone.
  auto out = std::make_shared<std::ostringstream>();
  {
    QZLocaleTesting::CommaDecimalLocale comma;
    if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma";
    char probe[16];
    // Without this probe the test could pass under a locale that still uses a point and prove
    // nothing.
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    ASSERT_EQ(std::string(probe), "1,5") << "the locale did not switch the decimal separator";
    QZMaestro::MaestroMol mol;
    // This text has to be parsed under the comma locale too, where a locale-bound parser would
    // stop at the point. The coordinate below covers a real that starts as a double.
    mol.ct_properties["r_m_energy"] = "-2.25";
    mol.atoms.resize(1);
    mol.atoms[0].x = 1.5;
    QZMaestro::MaestroWriter writer(out, QZMaestro::WRITE_CREATE);
    writer.Write(mol);
    writer.Close();
  }
  EXPECT_NE(out->str().find("\n  -2.25\n"), std::string::npos) << out->str();
  EXPECT_NE(out->str().find(" 1.5 "), std::string::npos) << out->str();
  // The comma forms are searched for in the whole text, not just in the places checked above.
  EXPECT_EQ(out->str().find("1,5"), std::string::npos);
  EXPECT_EQ(out->str().find("2,25"), std::string::npos);
}

}  // namespace

}  // namespace qzmaestrowritelocale_test
