// The plain value records that carry one Maestro connection-table entry between the reader, the
// writer, the converters and Python: the well-known atom columns are fields, every other property
// is kept as text under its full Maestro key.
#ifndef QZ_MAESTRO_QZMAESTRORECORDS_H
#define QZ_MAESTRO_QZMAESTRORECORDS_H

#include <cstdint>  // for int32_t, uint64_t
#include <map>      // for std::map
#include <string>   // for std::string
#include <vector>   // for std::vector

namespace QZMaestro {

// Keys in byte order, which fixes the order in which later stages visit them.
using MaestroPropertyMap = std::map<std::string, std::string>;

// One row of the atom table.
struct MaestroAtom {
  int32_t atomic_number = 0;
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  int32_t formal_charge = 0;
  std::string atom_name;
  std::string residue_name;
  int32_t residue_number = 0;
  std::string chain_id;
  std::string insert_code;
  double bfactor = 0.0;
  double occupancy = 1.0;
  // 1 helix, 2 strand, other values none; -1 when the file gives no value.
  int32_t secondary_structure = -1;
  bool is_ligand_atom = false;
  int32_t isotope = 0;  // mass number; 0 is the natural mixture
  double partial_charge = 0.0;
  // Hydrogens bonded to the atom but not written as atoms; -1 when not given, and the reader then
  // perceives them. Stated, they keep radicals and bare atoms (a metal carbonyl's carbons) as they
  // are, which no perception could tell from atoms short of hydrogens.
  int32_t implicit_hydrogens = -1;
  MaestroPropertyMap properties;
  // False when the file gave the atom no "i_m_atomic_number" (no column, or "<>" in its row): the
  // atomic number then reads 0, which is not to pass for a dummy atom when the record is converted.
  bool has_atomic_number = true;
  // True when the file's atom table has the "i_m_formal_charge" column, "<>" rows included: the
  // entry then states its charges, zeros too, and the converter derives none. Records made in code
  // leave it false, so that their uncharged atoms get the charges of the hydrogen model.
  bool has_formal_charge = false;
};

// One row of the bond table; the indices are 0-based positions in the owning record's atoms (the
// file counts from 1) and are checked only when the record is converted.
struct MaestroBond {
  int32_t atom1_index = 0;
  int32_t atom2_index = 0;
  int32_t order = 0;
};

// One "f_m_ct" entry.
struct MaestroMol {
  std::string title;
  std::vector<MaestroAtom> atoms;
  std::vector<MaestroBond> bonds;
  MaestroPropertyMap ct_properties;

  uint64_t NumAtoms() const { return atoms.size(); }
  uint64_t NumBonds() const { return bonds.size(); }
  void Clear();
  // A multi-line description for debugging, without a trailing newline.
  std::string ToString() const;
};

}  // namespace QZMaestro

#endif
