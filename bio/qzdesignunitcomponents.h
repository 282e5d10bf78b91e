// Design-unit component ids (one bit each), the masks that sort them into kinds, the parameter that
// reads masks by name, and the lookups between ids and names.
#ifndef QZ_BIO_QZDESIGNUNITCOMPONENTS_H
#define QZ_BIO_QZDESIGNUNITCOMPONENTS_H

#include <map>     // for std::map
#include <string>  // for std::string

#include "foundation/qzbitparameter.h"  // for QZSystem::QZBitParameter

namespace QZBio {

// Bits 17 to 28, 30 and 31 have no name; bits 24 to 28 are handed out to user-defined components.
namespace QZDesignUnitComponents {
constexpr unsigned int protein = 1;
constexpr unsigned int nucleic = 2;
constexpr unsigned int ligand = 4;
constexpr unsigned int cofactors = 8;
constexpr unsigned int solvent = 16;
constexpr unsigned int metals = 32;
constexpr unsigned int counter_ions = 64;
constexpr unsigned int lipids = 128;
constexpr unsigned int packing_residues = 256;
constexpr unsigned int excipients = 512;
constexpr unsigned int sugars = 1024;
constexpr unsigned int polymers = 2048;
constexpr unsigned int post_translational = 4096;
constexpr unsigned int other_proteins = 8192;
constexpr unsigned int other_nucleics = 16384;
constexpr unsigned int other_ligands = 32768;
constexpr unsigned int other_cofactors = 65536;
constexpr unsigned int undefined = 0x20000000;

// Composites, known by name to QZTargetMaskParameter only. None holds the ligand.
constexpr unsigned int targetComplex = 0x1E0FB;
constexpr unsigned int targetComplexNoSolvent = 0x1E0AB;
constexpr unsigned int macroMolComponents = 0x6003;
}  // namespace QZDesignUnitComponents

// Ids stored as one molecule each.
constexpr unsigned int QZIndividualComponentMask = 0x200001F7;
// Ids that GetComponent reads and that may be the target: the individual ids and bits 24 to 28.
constexpr unsigned int QZMoleculeComponentMask = 0x3F0001F7;
// Ids stored as a list of molecules.
constexpr unsigned int QZListComponentMask = 0x1FE08;
// Ids that carry a user's tag; AddUserDefinedComponent hands out only the first four of them.
constexpr unsigned int QZUserDefinedComponentMask = 0x1F000000;
constexpr unsigned int QZUserDefinedComponentIds[] = {0x01000000, 0x02000000, 0x04000000,
                                                      0x08000000};

// A bit parameter that accepts the component names and the composites, without regard to case,
// as comma-separated value texts. Its own lookups compare names exactly. Copies made through the
// base's CreateCopy are plain bit parameters.
class QZTargetMaskParameter : public QZSystem::QZBitParameter {
 public:
  explicit QZTargetMaskParameter(const std::string& name);
  ~QZTargetMaskParameter() override = default;

  // 0 for a name that is not a component name (composites included).
  unsigned int ComponentID(const std::string& name) const;
  // "unknown" for an id that is not exactly one named component.
  std::string ComponentName(unsigned int id) const;
  // The names of the components in mask, by ascending id, joined by separator; "unknown" when the
  // mask holds no named bit.
  std::string ComponentNames(unsigned int mask, const std::string& separator) const;

 private:
  std::map<unsigned int, std::string> names_;
};

// The same lookups without a parameter at hand.
unsigned int QZDesignUnitComponentID(const std::string& name);
std::string QZDesignUnitComponentName(unsigned int id);
std::string QZDesignUnitComponentNames(unsigned int mask, const std::string& separator);

}  // namespace QZBio

#endif
