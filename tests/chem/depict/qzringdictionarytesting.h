// The tests' loader of the ring-template dictionary, which the product never loads: drawings of
// ring systems become templates under the skeleton keys made from them, sorted as the dictionary
// keeps its keys.
#ifndef QZ_TESTS_CHEM_DEPICT_QZRINGDICTIONARYTESTING_H
#define QZ_TESTS_CHEM_DEPICT_QZRINGDICTIONARYTESTING_H

#include <algorithm>  // for std::sort
#include <memory>     // for std::unique_ptr
#include <string>     // for std::string
#include <utility>    // for std::pair
#include <vector>     // for std::vector

#include "chem/depict/qzringdictionary.h"   // for QZChem::QZ2DRingDictionary
#include "chem/model/qzmolbase.h"           // for QZChem::QZMolBase
#include "chem/model/qzmolfactory.h"        // for QZChem::QZNewMolBase
#include "chem/smiles/qzsmilestraversal.h"  // for QZChem::QZReorderAtomsSmilesOrder
#include "chem/smiles/qzsmileswriter.h"     // for QZChem::QZCreateSmilesKey

namespace QZChem {

class QZ2DRingDictionaryTestLoader {
 public:
  using Entry = std::pair<std::string, std::unique_ptr<QZMolBase>>;

  // A template of the drawing (a ring-system molecule with 2D coordinates) under its skeleton key,
  // ring-bond stereo kept when keepRingStereo; its atoms in the key's traversal order.
  static Entry TemplateOf(const QZMolBase& drawing, bool keepRingStereo) {
    std::unique_ptr<QZMolBase> skeleton(QZNewMolBase(drawing, 1));
    QZGenericRingSkeleton(*skeleton, keepRingStereo);
    std::string key;
    QZCreateSmilesKey(key, *skeleton);
    QZReorderAtomsSmilesOrder(*skeleton);
    return {key, std::move(skeleton)};
  }

  // Replaces the dictionary's keys and templates by the entries (sorted here) and enables it.
  static void Load(QZ2DRingDictionary& dictionary, std::vector<Entry> entries) {
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.first < b.first; });
    Unload(dictionary);
    for (Entry& entry : entries) {
      dictionary.keys_.push_back(entry.first);
      dictionary.templates_.push_back(std::move(entry.second));
    }
    dictionary.enabled_ = true;
  }

  static void SetEnabled(QZ2DRingDictionary& dictionary, bool enabled) {
    dictionary.enabled_ = enabled;
  }

  // Back to the state of creation: disabled and empty.
  static void Unload(QZ2DRingDictionary& dictionary) {
    dictionary.enabled_ = false;
    dictionary.keys_.clear();
    dictionary.templates_.clear();
  }
};

}  // namespace QZChem

#endif
