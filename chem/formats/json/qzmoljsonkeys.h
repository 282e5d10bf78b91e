// The member keys that the molecule JSON format keeps for itself in each kind of object, handed
// to the generic-data reader and writer so that no datum takes their place. Each list is sorted in
// ascending byte order (a test checks it). Also the names of the perception flags it records.
#ifndef QZ_CHEM_FORMATS_JSON_QZMOLJSONKEYS_H
#define QZ_CHEM_FORMATS_JSON_QZMOLJSONKEYS_H

#include <cstdint>  // for uint32_t

#include "chem/model/qzmoltags.h"   // for QZChem::QZPerceived
#include "foundation/qzjsondata.h"  // for QZSystem::QZJSONReservedKeys

namespace QZChem {

inline constexpr const char* kQZJSONMolKeyList[] = {
    "atomdefaults", "atoms", "bonddefaults", "bonds", "conformers", "perceived", "qzhint",
    "residues", "rxn", "sddata", "smiles", "styles", "title", "type", "version"};
inline constexpr const char* kQZJSONAtomKeyList[] = {
    "alternatelocation", "anisou", "atno", "bfactor", "chain", "chiral", "formalcharge",
    "fragment", "hetero", "imphcount", "insert", "isotope", "mapidx", "model", "name",
    "occupancy", "partialcharge", "qzhint", "resindex", "resname", "resnumber", "rgroup",
    "rxnrole", "secondary", "serialnumber", "stereo"};
inline constexpr const char* kQZJSONBondKeyList[] = {"aromatic", "atoms", "chiral", "order",
                                                     "qzhint", "ring", "stereo"};
inline constexpr const char* kQZJSONConfKeyList[] = {"active", "coords", "dimension", "groups",
                                                     "qzhint", "sddata", "title"};

template <size_t N>
constexpr QZSystem::QZJSONReservedKeys QZJSONKeys(const char* const (&keys)[N]) {
  return {keys, static_cast<uint32_t>(N)};
}

inline constexpr QZSystem::QZJSONReservedKeys kQZJSONMolKeys = QZJSONKeys(kQZJSONMolKeyList);
inline constexpr QZSystem::QZJSONReservedKeys kQZJSONAtomKeys = QZJSONKeys(kQZJSONAtomKeyList);
inline constexpr QZSystem::QZJSONReservedKeys kQZJSONBondKeys = QZJSONKeys(kQZJSONBondKeyList);
inline constexpr QZSystem::QZJSONReservedKeys kQZJSONConfKeys = QZJSONKeys(kQZJSONConfKeyList);

// The names of the "perceived" flags and the perception bits they stand for.
struct QZJSONPerceivedName {
  const char* name;
  uint32_t bit;
};
inline constexpr QZJSONPerceivedName kQZJSONPerceivedNames[] = {
    {"atombondrings", QZPerceived::Rings},
    {"aromaticity", QZPerceived::Aromaticity},
    {"atomstereo", QZPerceived::AtomStereo},
    {"bondstereo", QZPerceived::BondStereo},
    {"chiral", QZPerceived::Chirality},
    {"secondarystructure", QZPerceived::SecondaryStructure}};

}  // namespace QZChem

#endif
