// Component ids, names and the target-mask parameter.
#include <gtest/gtest.h>

#include <string>  // for std::string

#include "bio/qzdesignunitcomponents.h"

namespace qzdesignunitcomponents_test {

namespace {

using namespace QZBio;

// Text that is not exactly a component name gives 0: "Ligand" fails on case, "ligand " on the
// trailing blank, and "targetComplex" because it names a group that the mask parameter knows, not
// a component.
TEST(QZDesignUnitComponentNames, IdsFromNamesAreExact) {
  const struct {
    const char* name;
    unsigned int id;
  } rows[] = {
      {"ligand", 4},       {"protein", 1},           {"other_cofactors", 65536},
      {"undefined", 1u << 29}, {"Ligand", 0},       {"", 0},
      {"targetComplex", 0}, {"ligand ", 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(QZDesignUnitComponentID(row.name), row.id);
  }
}

// A value with several bits has no single name, so 5 (1|4) is "unknown" here although both of its
// bits are named.
TEST(QZDesignUnitComponentNames, NamesOfSingleIds) {
  const struct {
    unsigned int id;
    const char* name;
  } rows[] = {
      {536870912, "undefined"}, {64, "counter_ions"}, {4096, "post_translational"},
      {0, "unknown"},           {5, "unknown"},       {0x1E0FB, "unknown"},
      {1u << 17, "unknown"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.id);
    EXPECT_EQ(QZDesignUnitComponentName(row.id), row.name);
  }
}

// Names run from the lowest bit to the highest, with the separator between them: 0x6003 is 1 + 2 +
// 0x2000 + 0x4000 and gives four names. A mask without a named bit gives "unknown" instead of
// empty text.
TEST(QZDesignUnitComponentNames, NamesOfMasksInIdOrder) {
  const struct {
    unsigned int mask;
    const char* separator;
    const char* names;
  } rows[] = {
      {5, "|", "protein|ligand"},
      {0x6003, ", ", "protein, nucleic, other_proteins, other_nucleics"},
      {0, "|", "unknown"},
      {1u << 20, "|", "unknown"},
      {1u | (1u << 29), "|", "protein|undefined"},
      {0x1E0AB, "+", "protein+nucleic+cofactors+metals+lipids+other_proteins+other_nucleics+"
                     "other_ligands+other_cofactors"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.mask);
    EXPECT_EQ(QZDesignUnitComponentNames(row.mask, row.separator), row.names);
  }
}

// Every table row round-trips, and the single-id kinds cover the named bits exactly once.
TEST(QZDesignUnitComponentNames, KindMasksPartitionTheNamedIds) {
  unsigned int named = 0;
  for (unsigned int bit = 0; bit < 32; ++bit) {
    const unsigned int id = 1u << bit;
    const std::string name = QZDesignUnitComponentName(id);
    if (name == "unknown") continue;
    named |= id;
    EXPECT_EQ(QZDesignUnitComponentID(name), id) << name;
  }
  // Bits 0 to 16 and bit 29 are named, 18 in all.
  EXPECT_EQ(named, 0x2001FFFFu);
  EXPECT_EQ(QZIndividualComponentMask & QZListComponentMask, 0u);
  // Masking with the named bits keeps any unnamed bits in the two kind masks from upsetting the
  // comparison.
  EXPECT_EQ((QZIndividualComponentMask | QZListComponentMask) & named, named);
  EXPECT_EQ(QZUserDefinedComponentMask & named, 0u);
}

TEST(QZTargetMaskParameter, ParsesNamesWithoutRegardToCase) {
  const QZTargetMaskParameter parameter("-targetMask");
  EXPECT_EQ(parameter.GetName(), "-targetMask");
  const struct {
    const char* text;
    unsigned int mask;
  } rows[] = {
      {"Protein,LIGAND", 5},
      {"targetComplexNoSolvent", 0x1E0AB},
      {"TARGETCOMPLEX", 0x1E0FB},
      {"macroMolComponents,ligand", 0x6007},
      {"sugars", 1024},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    // Reset for each row, so that a parse that wrote nothing could not pass on the previous row's
    // mask.
    unsigned int mask = 0;
    EXPECT_TRUE(parameter.ParseValue(mask, row.text));
    EXPECT_EQ(mask, row.mask);
  }
}

// One unknown name refuses the whole list, whether it stands first or last, and parsing, checking
// and setting agree on that.
TEST(QZTargetMaskParameter, RejectsAListWithAnUnregisteredName) {
  QZTargetMaskParameter parameter("-targetMask");
  unsigned int mask = 0;
  EXPECT_FALSE(parameter.ParseValue(mask, "protein,peptide"));
  EXPECT_FALSE(parameter.IsValidText("protein,peptide"));
  EXPECT_TRUE(parameter.SetValue(std::string("protein,ligand")));
  EXPECT_FALSE(parameter.SetValue(std::string("ligand,water")));
}

// The members compare exactly, as the free functions do; the parameter's parse does not.
TEST(QZTargetMaskParameter, MembersMatchTheFreeLookups) {
  const QZTargetMaskParameter parameter("-mask");
  EXPECT_EQ(parameter.ComponentID("solvent"), 16u);
  EXPECT_EQ(parameter.ComponentID("Solvent"), 0u);
  EXPECT_EQ(parameter.ComponentID("macroMolComponents"), 0u);
  EXPECT_EQ(parameter.ComponentName(256), "packing_residues");
  // 0x30 is 16 + 32, solvent and metals.
  EXPECT_EQ(parameter.ComponentNames(0x30, "/"), "solvent/metals");
}

}  // namespace

}  // namespace qzdesignunitcomponents_test
