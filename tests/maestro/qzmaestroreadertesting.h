// Test helpers of the molecule-level Maestro reader: generated entries whose content follows from
// their number, so that any number of them can be written and every molecule read back can be
// checked against what was written; entries broken in known ways; the outcome of a series of reads.
#ifndef QZ_TESTS_MAESTRO_QZMAESTROREADERTESTING_H
#define QZ_TESTS_MAESTRO_QZMAESTROREADERTESTING_H

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "chem/model/qzgraphmol.h"
#include "chem/model/qzmolbase.h"
#include "foundation/qztags.h"
#include "maestro/qzmaestroerrors.h"
#include "maestro/qzmaestroreader.h"
#include "tests/chem/model/qzmoltesting.h"

namespace QZMaestroReaderTesting {

using QZChem::QZAtomBase;
using QZChem::QZMolBase;

// Shortest round-trip text, independent of the locale.
inline std::string RealText(double value) {
  std::array<char, 32> buffer;
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
  return std::string(buffer.data(), end);
}

struct GeneratedBond {
  uint32_t from;  // 0-based
  uint32_t to;
  uint32_t order;
};

// What entry number n holds: 3 to 8 atoms in a chain, closed into a ring for every third entry
// of 5 or more atoms; coordinates are multiples of 1/8 (exact in binary), all z zero for every
// fourth entry (a 2-D entry); the second atom charged -1, 0 or +1; atom properties "r_user_weight" on every atom and "s_user_label" on
// even atoms only (the other rows hold "<>", no value).
struct GeneratedEntry {
  int number = 0;
  std::string title;
  std::vector<uint32_t> elements;
  std::vector<std::array<double, 3>> coords;
  std::vector<int> charges;
  std::vector<GeneratedBond> bonds;

  double Energy() const { return -1.25 * number; }
  double Weight(size_t atom) const { return 0.5 + 0.25 * static_cast<double>(atom); }
  bool HasLabel(size_t atom) const { return atom % 2 == 0; }
  std::string Label(size_t atom) const { return "L" + std::to_string(atom); }
  bool InRing() const { return number % 3 == 0 && elements.size() >= 5; }
};

inline GeneratedEntry MakeGeneratedEntry(int number) {
  static constexpr uint32_t kElements[] = {6, 6, 7, 8, 6, 16};
  GeneratedEntry entry;
  entry.number = number;
  entry.title = "entry " + std::to_string(number);
  const size_t atoms = 3 + static_cast<size_t>(number) % 6;
  for (size_t atom = 0; atom < atoms; ++atom) {
    entry.elements.push_back(kElements[(atom + static_cast<size_t>(number)) % 6]);
    const double x = (12.0 * static_cast<double>(atom) + number % 7) / 8.0;
    const double y = static_cast<double>(number % 5 + static_cast<int>(atom)) / 8.0;
    const double z = number % 4 == 0 ? 0.0 : -static_cast<double>(atom + 1) / 8.0;
    entry.coords.push_back({x, y, z});
    entry.charges.push_back(atom == 1 ? number % 3 - 1 : 0);
  }
  for (uint32_t atom = 0; atom + 1 < atoms; ++atom) {
    entry.bonds.push_back({atom, atom + 1, 1});
  }
  if (entry.InRing()) entry.bonds.push_back({static_cast<uint32_t>(atoms) - 1, 0, 1});
  return entry;
}

// The version block that opens every Maestro file.
inline std::string MaestroHeader() { return "{\n  s_m_m2io_version\n  :::\n  2.0.0\n}\n\n"; }

// The m_bond table; bond_rows holds the rows after the bond number, columns the column names.
inline std::string BondTable(const std::vector<std::string>& columns,
                             const std::vector<std::string>& bond_rows) {
  std::string text = "  m_bond[" + std::to_string(bond_rows.size()) + "] {\n";
  for (const std::string& column : columns) text += "    " + column + "\n";
  text += "    :::\n";
  for (size_t row = 0; row < bond_rows.size(); ++row) {
    text += "    " + std::to_string(row + 1) + " " + bond_rows[row] + "\n";
  }
  return text + "    :::\n  }\n";
}

inline std::vector<std::string> BondRows(const GeneratedEntry& entry) {
  std::vector<std::string> rows;
  for (const GeneratedBond& bond : entry.bonds) {
    rows.push_back(std::to_string(bond.from + 1) + " " + std::to_string(bond.to + 1) + " " +
                   std::to_string(bond.order));
  }
  return rows;
}

// The entry's f_m_ct block with the given bond table text (empty: no bond table).
inline std::string EntryText(const GeneratedEntry& entry, const std::string& bond_table) {
  std::string text = "f_m_ct {\n  s_m_title\n  r_user_energy\n  i_user_index\n  s_user_note\n"
                     "  b_user_flag\n  :::\n";
  text += "  \"" + entry.title + "\"\n  " + RealText(entry.Energy()) + "\n  " +
          std::to_string(entry.number) + "\n  \"note " + std::to_string(entry.number) + "\"\n  " +
          std::to_string(entry.number % 2) + "\n";
  text += "  m_atom[" + std::to_string(entry.elements.size()) + "] {\n";
  for (const char* column :
       {"i_m_atomic_number", "r_m_x_coord", "r_m_y_coord", "r_m_z_coord", "i_m_formal_charge",
        "s_m_pdb_atom_name", "s_m_pdb_residue_name", "i_m_residue_number", "s_m_chain_name",
        "r_user_weight", "s_user_label"}) {
    text += "    " + std::string(column) + "\n";
  }
  text += "    :::\n";
  for (size_t atom = 0; atom < entry.elements.size(); ++atom) {
    text += "    " + std::to_string(atom + 1) + " " + std::to_string(entry.elements[atom]);
    for (double value : entry.coords[atom]) text += " " + RealText(value);
    text += " " + std::to_string(entry.charges[atom]) + " A" + std::to_string(atom) + " LIG " +
            std::to_string(entry.number + 1) + " A " + RealText(entry.Weight(atom)) + " " +
            (entry.HasLabel(atom) ? entry.Label(atom) : std::string("<>")) + "\n";
  }
  text += "    :::\n  }\n";
  return text + bond_table + "}\n\n";
}

inline const std::vector<std::string>& StandardBondColumns() {
  static const std::vector<std::string> columns = {"i_m_from", "i_m_to", "i_m_order"};
  return columns;
}

inline std::string GoodEntryText(int number) {
  const GeneratedEntry entry = MakeGeneratedEntry(number);
  return EntryText(entry, BondTable(StandardBondColumns(), BondRows(entry)));
}

// A bond to atom 99, which the entry does not have: the conversion fails.
inline std::string BadBondIndexEntryText(int number) {
  const GeneratedEntry entry = MakeGeneratedEntry(number);
  std::vector<std::string> rows = BondRows(entry);
  rows.push_back("1 99 1");
  return EntryText(entry, BondTable(StandardBondColumns(), rows));
}

// A bond table without its "i_m_order" column: the entry reader's table check fails.
inline std::string NoBondOrderEntryText(int number) {
  const GeneratedEntry entry = MakeGeneratedEntry(number);
  std::vector<std::string> rows;
  for (const GeneratedBond& bond : entry.bonds) {
    rows.push_back(std::to_string(bond.from + 1) + " " + std::to_string(bond.to + 1));
  }
  return EntryText(entry, BondTable({"i_m_from", "i_m_to"}, rows));
}

// A bond row with "<>" for its order: the entry reader's row check fails.
inline std::string MissingBondValueEntryText(int number) {
  const GeneratedEntry entry = MakeGeneratedEntry(number);
  std::vector<std::string> rows = BondRows(entry);
  rows.back() = std::to_string(entry.bonds.back().from + 1) + " " +
                std::to_string(entry.bonds.back().to + 1) + " <>";
  return EntryText(entry, BondTable(StandardBondColumns(), rows));
}

// An atom row with one value too few: maeparser cannot parse the table.
inline std::string UnparsableEntryText(int number) {
  return "f_m_ct {\n  s_m_title\n  :::\n  \"broken " + std::to_string(number) +
         "\"\n  m_atom[1] {\n    i_m_atomic_number\n    r_m_x_coord\n    r_m_y_coord\n"
         "    r_m_z_coord\n    :::\n    1 6 0.0 0.0\n    :::\n  }\n}\n\n";
}

inline std::string MaestroFileText(const std::vector<std::string>& entries) {
  std::string text = MaestroHeader();
  for (const std::string& entry : entries) text += entry;
  return text;
}

inline std::string GoodFileText(int count) {
  std::vector<std::string> entries;
  for (int number = 0; number < count; ++number) entries.push_back(GoodEntryText(number));
  return MaestroFileText(entries);
}

inline QZMaestro::QZMaestroReaderConfig ConfigWithThreads(unsigned threads) {
  return QZMaestro::QZMaestroReaderConfig(QZMaestro::TAG_ALL, QZMaestro::PERCEPTION_DEFAULT,
                                          threads);
}

// Checks mol against what entry number n was written with: title, atoms (element, charge, name,
// coordinates in single precision), bonds, the entry's properties and the atoms' properties
// under their full keys, and ring membership, as read under TAG_ALL and PERCEPTION_DEFAULT.
inline void ExpectGeneratedMolecule(const GeneratedEntry& entry, const QZMolBase& mol) {
  SCOPED_TRACE(entry.title);
  EXPECT_STREQ(entry.title.c_str(), mol.GetTitle());
  EXPECT_EQ(entry.number % 4 == 0 ? 2u : 3u, mol.GetDimension());
  EXPECT_EQ(entry.number, mol.GetTypedData<int>(QZSystem::QZGetTag("i_user_index")));
  EXPECT_EQ(entry.number % 2, mol.GetTypedData<int>(QZSystem::QZGetTag("b_user_flag")));
  EXPECT_EQ(entry.Energy(), mol.GetTypedData<double>(QZSystem::QZGetTag("r_user_energy")));
  EXPECT_EQ("note " + std::to_string(entry.number),
            mol.GetTypedData<std::string>(QZSystem::QZGetTag("s_user_note")));

  const std::vector<QZAtomBase*> atoms = QZMolTesting::Atoms(mol);
  ASSERT_EQ(entry.elements.size(), atoms.size());
  const uint32_t weightTag = QZSystem::QZGetTag("r_user_weight");
  const uint32_t labelTag = QZSystem::QZGetTag("s_user_label");
  for (size_t i = 0; i < atoms.size(); ++i) {
    SCOPED_TRACE("atom " + std::to_string(i));
    EXPECT_EQ(i, atoms[i]->GetIdx());
    EXPECT_EQ(entry.elements[i], atoms[i]->GetAtomicNum());
    // The entries state their charges ("i_m_formal_charge"), zeros included: perception keeps them.
    EXPECT_EQ(entry.charges[i], atoms[i]->GetFormalCharge());
    EXPECT_EQ("A" + std::to_string(i), std::string(atoms[i]->GetName()));
    const std::array<float, 3> expected = {static_cast<float>(entry.coords[i][0]),
                                           static_cast<float>(entry.coords[i][1]),
                                           static_cast<float>(entry.coords[i][2])};
    EXPECT_EQ(expected, QZMolTesting::CoordsOf(mol, atoms[i]));
    EXPECT_EQ(entry.Weight(i), atoms[i]->GetTypedData<double>(weightTag));
    EXPECT_EQ(entry.HasLabel(i), atoms[i]->HasData(labelTag));
    if (entry.HasLabel(i)) {
      EXPECT_EQ(entry.Label(i), atoms[i]->GetTypedData<std::string>(labelTag));
    }
    EXPECT_EQ(entry.InRing(), atoms[i]->IsInRing());
  }

  const std::vector<QZChem::QZBondBase*> bonds = QZMolTesting::Bonds(mol);
  ASSERT_EQ(entry.bonds.size(), bonds.size());
  for (size_t i = 0; i < bonds.size(); ++i) {
    SCOPED_TRACE("bond " + std::to_string(i));
    EXPECT_EQ(entry.bonds[i].from, bonds[i]->GetBgnIdx());
    EXPECT_EQ(entry.bonds[i].to, bonds[i]->GetEndIdx());
    EXPECT_EQ(entry.bonds[i].order, bonds[i]->GetOrder());
  }
}

// What one Read call gave: "mol <title>", "false", or the exception's class and text.
inline std::string ReadOutcome(QZMaestro::QZMaestroReader& reader, QZMolBase& mol) {
  try {
    return reader.Read(mol) ? "mol " + std::string(mol.GetTitle()) : "false";
  } catch (const QZMaestro::MaestroConvertError& error) {
    return std::string("MaestroConvertError: ") + error.what();
  } catch (const QZMaestro::MaestroParseError& error) {
    return std::string("MaestroParseError: ") + error.what();
  } catch (const QZMaestro::QZMaestroError& error) {
    return std::string("QZMaestroError: ") + error.what();
  } catch (const std::runtime_error& error) {
    if (typeid(error) != typeid(std::runtime_error)) return std::string("other: ") + error.what();
    return std::string("runtime_error: ") + error.what();
  }
}

// The outcomes of Read calls until the second "false" (or max_calls), each into a fresh molecule.
// Wherever a call gives no molecule, the molecule must have kept its content, except after a
// conversion error, which leaves it cleared on every thread count: never a part of the entry.
inline std::vector<std::string> ReadOutcomes(QZMaestro::QZMaestroReader& reader,
                                             size_t max_calls = 64) {
  std::vector<std::string> outcomes;
  while (outcomes.size() < max_calls) {
    QZChem::QZGraphMol mol;
    static_cast<QZMolBase&>(mol).SetTitle("untouched");
    static_cast<QZMolBase&>(mol).NewAtom(2);
    outcomes.push_back(ReadOutcome(reader, mol));
    const std::string& last = outcomes.back();
    if (last.rfind("MaestroConvertError", 0) == 0) {
      EXPECT_STREQ("", static_cast<QZMolBase&>(mol).GetTitle()) << last;
      EXPECT_EQ(0u, static_cast<QZMolBase&>(mol).NumAtoms()) << last;
      EXPECT_EQ(0u, static_cast<QZMolBase&>(mol).NumBonds()) << last;
    } else if (last.rfind("mol ", 0) != 0) {
      EXPECT_STREQ("untouched", static_cast<QZMolBase&>(mol).GetTitle()) << last;
      EXPECT_EQ(1u, static_cast<QZMolBase&>(mol).NumAtoms()) << last;
    }
    if (outcomes.size() >= 2 && last == "false" && outcomes[outcomes.size() - 2] == "false") break;
  }
  return outcomes;
}

}  // namespace QZMaestroReaderTesting

#endif
