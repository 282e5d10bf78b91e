// Emptying a Maestro record and its debugging description.
#include "maestro/qzmaestrorecords.h"

#include <cstddef>  // for size_t
#include <locale>   // for std::locale
#include <sstream>  // for std::ostringstream

namespace QZMaestro {

void MaestroMol::Clear() {
  title.clear();
  atoms.clear();
  bonds.clear();
  ct_properties.clear();
}

std::string MaestroMol::ToString() const {
  std::ostringstream text;
  // The default general form with 6 significant digits, and no digit grouping or decimal comma
  // whatever the process locale is.
  text.imbue(std::locale::classic());
  text << "MaestroMol(title=\"" << title << "\", atoms=" << atoms.size()
       << ", bonds=" << bonds.size() << ", ct_properties=" << ct_properties.size() << ")";
  for (size_t i = 0; i < atoms.size(); ++i) {
    const MaestroAtom& atom = atoms[i];
    text << "\n  Atom " << i << ": Z=" << atom.atomic_number << " (" << atom.x << ", " << atom.y
         << ", " << atom.z << ")"
         << " name=\"" << atom.atom_name << "\" res=" << atom.residue_name << ":"
         << atom.residue_number << ":" << atom.chain_id;
    if (atom.isotope != 0) text << " isotope=" << atom.isotope;
    // -0.0 compares equal to 0.0 and is left out; a NaN compares unequal and is printed.
    if (atom.partial_charge != 0.0) text << " partial_charge=" << atom.partial_charge;
    if (!atom.properties.empty()) text << " [" << atom.properties.size() << " props]";
  }
  for (size_t i = 0; i < bonds.size(); ++i) {
    const MaestroBond& bond = bonds[i];
    text << "\n  Bond " << i << ": " << bond.atom1_index << "-" << bond.atom2_index
         << " order=" << bond.order;
  }
  return text.str();
}

}  // namespace QZMaestro
