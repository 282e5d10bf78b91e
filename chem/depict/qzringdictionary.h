// The ring-template dictionary: generic ring-skeleton keys (SMILES) with a template drawing each,
// consulted by the ring-system layout before the built-in table. There is one per process. This
// system has no operation that loads it: it is created disabled and empty, and the layout asks
// IsEnabled before every lookup.
#ifndef QZ_CHEM_DEPICT_QZRINGDICTIONARY_H
#define QZ_CHEM_DEPICT_QZRINGDICTIONARY_H

#include <memory>  // for std::unique_ptr
#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/depict/qzringdictionaryoptions.h"  // for QZChem::QZ2DRingDictionaryCreatorOptions

namespace QZChem {

class QZMolBase;

class QZ2DRingDictionary {
 public:
  QZ2DRingDictionary();
  ~QZ2DRingDictionary();
  QZ2DRingDictionary(const QZ2DRingDictionary&) = delete;
  QZ2DRingDictionary& operator=(const QZ2DRingDictionary&) = delete;

  bool IsEnabled() const { return enabled_; }
  const QZ2DRingDictionaryCreatorOptions& GetOptions() const { return options_; }

  // Looks the ring-system molecule (the atoms of one ring system and the bonds between them) up
  // by its skeleton key with ring-bond stereo kept, then without; a template found gives every
  // atom its coordinates. True exactly when coordinates were copied; false, with the molecule
  // unchanged, when no key matches, the template's atom count differs from the ring system's, or
  // some atom could not be matched to its template atom.
  bool Lookup(QZMolBase& ringSystem) const;

  // The position of the key among the sorted keys (bytes compared, the shorter key first on equal
  // bytes), -1 when it is absent.
  int FindKey(const std::string& key) const;

 private:
  // Tests fill the dictionary through this class; the product never loads it.
  friend class QZ2DRingDictionaryTestLoader;

  bool enabled_ = false;
  QZ2DRingDictionaryCreatorOptions options_;
  // Template molecule i is the drawing of key i: its atoms in the order the SMILES writer
  // traverses the key's skeleton, with 2D coordinates.
  std::vector<std::unique_ptr<QZMolBase>> templates_;
  std::vector<std::string> keys_;  // sorted, unique
};

// The process's dictionary, created on first use.
QZ2DRingDictionary& QZGet2DRingDictionary();

// Attaches to every atom, under the tag, a pointer to the atom itself (overwriting an entry of the
// tag that holds an atom pointer; an entry of another type is reported and left as it is).
void QZTagAtomsWithSelf(QZMolBase& mol, unsigned tag);

// Turns the molecule (a working copy) into the dictionary's generic skeleton: hydrogens folded
// into counts, bonds single and not aromatic (with keepRingStereo, ring double bonds with cis/trans
// stereo stay), charges, isotopes, map indices and tetrahedral stereo cleared, every atom carbon
// filled up with hydrogens, or element 26 without hydrogens when more than four bonds meet there.
void QZGenericRingSkeleton(QZMolBase& mol, bool keepRingStereo);

}  // namespace QZChem

#endif
