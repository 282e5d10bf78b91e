// QZMaestroTagConverter: which texts are full Maestro keys, the tag names each tag style makes of
// them, and the full keys made of tag names.
#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <ostream>  // for std::ostream
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "maestro/qzmaestrotagconverter.h"

namespace qzmaestrotagconverter_test {

namespace {

using QZMaestro::QZMaestroTag;
using QZMaestro::QZMaestroTagConverter;

TEST(QZMaestroTagConverter, FullKeysNeedTypeOwnerAndName) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"b_m_x", true},     {"r_m_x_coord", true}, {"s_psp_res_id", true}, {"i_m_a_b", true},
      {"s_m_", false},     {"s__name", false},    {"s_mname", false},     {"S_m_name", false},
      {"x_m_name", false}, {"s_m", false},        {"b_mx", false},        {"", false},
      {"title", false},    {"r-m_x", false},      {"s_m__", true},
  };
  for (const auto& [key, full] : cases) {
    SCOPED_TRACE(key);
    EXPECT_EQ(QZMaestroTagConverter::IsFullMaestroKey(key), full);
  }
}

struct FormattedRow {
  uint32_t tags;
  std::string charge;  // of "r_m_charge"
  std::string resId;   // of "s_psp_res_id"
};

// Names the row in test listings.
void PrintTo(const FormattedRow& row, std::ostream* out) { *out << "tags " << row.tags; }

class ToFormattedByTagStyle : public testing::TestWithParam<FormattedRow> {};

TEST_P(ToFormattedByTagStyle, KeepsTheSelectedParts) {
  const FormattedRow& row = GetParam();
  const QZMaestroTagConverter converter(static_cast<QZMaestroTag>(row.tags));
  EXPECT_EQ(converter.ToFormatted("r_m_charge"), row.charge);
  EXPECT_EQ(converter.ToFormatted("s_psp_res_id"), row.resId);
  // Texts that are not full keys come back unchanged under every style.
  for (const std::string text : {"title", "s_m_", "x_m_name", ""}) {
    EXPECT_EQ(converter.ToFormatted(text), text);
  }
}

INSTANTIATE_TEST_SUITE_P(
    AllStyles, ToFormattedByTagStyle,
    testing::Values(FormattedRow{0, "", ""}, FormattedRow{1, "r", "s"}, FormattedRow{2, "m", "psp"},
                    FormattedRow{3, "r_m", "s_psp"}, FormattedRow{4, "charge", "res_id"},
                    FormattedRow{5, "r_charge", "s_res_id"},
                    FormattedRow{6, "m_charge", "psp_res_id"},
                    FormattedRow{7, "r_m_charge", "s_psp_res_id"},
                    // No known bit: nothing is kept. All bits and more: the key is rebuilt.
                    FormattedRow{8, "", ""}, FormattedRow{15, "r_m_charge", "s_psp_res_id"}));

TEST(QZMaestroTagConverter, ToFormattedKeepsUnderscoresOfTheName) {
  const QZMaestroTagConverter converter(QZMaestro::TAG_NAME);
  EXPECT_EQ(converter.ToFormatted("s_m_pdb_atom_name"), "pdb_atom_name");
  EXPECT_EQ(QZMaestroTagConverter(QZMaestroTag(6)).ToFormatted("s_m_pdb_atom_name"),
            "m_pdb_atom_name");
}

struct MaestroTagRow {
  std::string name;
  char type;
  std::string key;
};

void PrintTo(const MaestroTagRow& row, std::ostream* out) {
  *out << '"' << row.name << "\" type " << (row.type ? std::string(1, row.type) : "0");
}

class ToMaestroTagWithUserOwner : public testing::TestWithParam<MaestroTagRow> {};

TEST_P(ToMaestroTagWithUserOwner, MakesAFullKey) {
  const MaestroTagRow& row = GetParam();
  const QZMaestroTagConverter converter;
  EXPECT_EQ(converter.ToMaestroTag(row.name, row.type), row.key);
  if (row.type == 0) {
    EXPECT_EQ(converter.ToMaestroTag(row.name), row.key);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Names, ToMaestroTagWithUserOwner,
    testing::Values(
        MaestroTagRow{"charge", 0, "s_user_charge"}, MaestroTagRow{"charge", 'r', "r_user_charge"},
        // A type prefix in the name wins over the type argument.
        MaestroTagRow{"r_charge", 'i', "r_user_charge"},
        MaestroTagRow{"r_m_charge", 0, "r_m_charge"}, MaestroTagRow{"m_charge", 0, "s_m_charge"},
        // An underscore after the second character is part of the name.
        MaestroTagRow{"psp_ligand", 0, "s_user_psp_ligand"},
        MaestroTagRow{"psp_ligand", 'i', "i_user_psp_ligand"}, MaestroTagRow{"i_x", 0, "i_user_x"},
        MaestroTagRow{"r__x", 0, "r_user__x"}, MaestroTagRow{"_abc", 0, "s_user__abc"},
        MaestroTagRow{"m_", 0, "s_user_m_"}, MaestroTagRow{"", 0, "s_user_"},
        // A type prefix whose rest has an owner and a name.
        MaestroTagRow{"b_psp_flag", 'r', "b_psp_flag"}, MaestroTagRow{"r_m_", 0, "r_user_m_"}));

TEST(QZMaestroTagConverter, ToMaestroTagNeverChangesAFullKey) {
  const QZMaestroTagConverter converter(QZMaestro::TAG_NONE, "abc");
  for (const char type : {'\0', 'b', 'i', 'r', 's', 'x'}) {
    SCOPED_TRACE(static_cast<int>(type));
    EXPECT_EQ(converter.ToMaestroTag("i_m_count", type), "i_m_count");
    EXPECT_EQ(converter.ToMaestroTag("s_psp_res_id", type), "s_psp_res_id");
  }
}

TEST(QZMaestroTagConverter, DefaultOwnerAndBits) {
  QZMaestroTagConverter converter;
  EXPECT_EQ(converter.GetTags(), QZMaestro::TAG_ALL);
  EXPECT_EQ(converter.GetDefaultOwner(), "user");
  EXPECT_EQ(QZMaestroTagConverter(QZMaestro::TAG_NAME).GetDefaultOwner(), "user");

  converter.SetDefaultOwner("abc");
  EXPECT_EQ(converter.ToMaestroTag("charge"), "s_abc_charge");
  converter.SetDefaultOwner(converter.GetDefaultOwner());
  EXPECT_EQ(converter.GetDefaultOwner(), "abc");

  converter.SetTags(QZMaestro::TAG_TYPE);
  EXPECT_EQ(converter.GetTags(), QZMaestro::TAG_TYPE);
  EXPECT_EQ(converter.ToFormatted("r_m_charge"), "r");
}

}  // namespace

}  // namespace qzmaestrotagconverter_test
