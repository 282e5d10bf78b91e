// QZDesignUnitImpl: the record behind a design unit: its components by id, their tags, the binding
// site, structure data, site quality, transforms, receptor and title.
#ifndef QZ_BIO_QZDESIGNUNITIMPL_H
#define QZ_BIO_QZDESIGNUNITIMPL_H

#include <cstdint>  // for uint32_t
#include <map>      // for std::map
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "bio/qzdesignunitcomponent.h"  // for QZBio::QZDesignUnitComponentIter
#include "bio/qzsitequality.h"          // for QZBio::TessiumSiteData

namespace QZChem {
class QZMolBase;
class QZTransformSequence;
}  // namespace QZChem

namespace QZBio {

class QZReceptorPvt;

// Component ids and their kinds are those of qzdesignunitcomponents.h. A component exists exactly
// when its id has an entry in the tag map. Every molecule the record keeps is its own graph-molecule
// copy; nothing handed in is kept by reference. Lookups never fail hard: a missing or unsuitable id
// gives a warning and the empty placeholder molecule, an empty tag or false.
class QZDesignUnitImpl {
 public:
  using MolPtr = std::unique_ptr<QZChem::QZMolBase>;
  using ComponentMap = std::map<unsigned int, MolPtr>;
  using ComponentListMap = std::map<unsigned int, std::vector<MolPtr>>;
  using ComponentTagMap = std::map<unsigned int, std::string>;

  QZDesignUnitImpl();
  // Deep: every molecule, transform and the receptor are copied; the placeholder is made anew.
  QZDesignUnitImpl(const QZDesignUnitImpl& other);
  QZDesignUnitImpl& operator=(const QZDesignUnitImpl&) = delete;
  ~QZDesignUnitImpl();

  // Back to the state of a new record; the placeholder stays, and the receptor keeps its predicate
  // text and named grids.
  void Clear();

  const std::string& GetTitle() const { return title_; }
  void SetTitle(const std::string& title) { title_ = title; }

  // Components (qzdesignunitcomponentops.cpp). The adds return false, leaving the record as it
  // was, with a warning on failure.

  // A list id appends (index < 0) or replaces the molecule at index; other ids store one molecule.
  // An appended list member without residue information gets a unique one.
  bool AddComponent(unsigned int id, const QZChem::QZMolBase& molecule, int index = -1);
  // By component name; user tags are not names, so this cannot add user-defined components.
  bool AddComponentByTag(const std::string& tag, const QZChem::QZMolBase& molecule, int index);
  // Stores under a free user-defined id (at most four), or replaces the molecule of the id that
  // already has this tag. Component names are refused as tags.
  bool AddUserDefinedComponent(const std::string& tag, const QZChem::QZMolBase& molecule);
  // 0 when no component has exactly this tag.
  unsigned int FindComponentIdByTag(const std::string& tag) const;
  // An individual or user-defined component; list members are reached through GetComponents.
  const QZChem::QZMolBase& GetComponent(unsigned int id) const;
  const QZChem::QZMolBase& GetProtein() const;
  const QZChem::QZMolBase& GetNucleic() const;
  const QZChem::QZMolBase& GetLigand() const;
  const QZChem::QZMolBase& GetTargetComponent() const;
  // out is cleared first; true when it then holds the ligand's atoms.
  bool CopyLigand(QZChem::QZMolBase& out) const;
  std::string GetComponentTag(unsigned int id) const;
  // Only a molecule component that is present can be the target.
  bool SetTargetComponentId(unsigned int id);
  unsigned int GetTargetComponentId() const { return targetComponentId_; }
  bool HasProtein() const;
  bool HasNucleic() const;
  bool HasLigand() const;
  // The components that share a bit with mask, by ascending id, list members in list order. With
  // tagAtoms, each listed molecule and its atoms get the tag under "__qzdu_temp_tag__" and list
  // members their position under "__qzdu_temp_list_idx_tag__". The caller owns the iterator.
  QZDesignUnitComponentIter* GetComponents(unsigned int mask, bool tagAtoms);
  // Gives molecule a residue of its own when neither its chains (other_proteins, other_nucleics)
  // nor its residues describe it.
  void EnsureResidueInfo(QZChem::QZMolBase& molecule, unsigned int id);
  // Residue UNL in chain Z with the highest number from 999 down whose label no component shows.
  void AssignUniqueResidue(QZChem::QZMolBase& molecule);

  const ComponentMap& GetComponentMap() const { return components_; }
  const ComponentListMap& GetComponentListMap() const { return componentLists_; }
  const ComponentTagMap& GetComponentTagMap() const { return componentTags_; }

  // Binding site (qzbindingsite.cpp).
  std::vector<std::string> FindBindingSiteResidues(double distance) const;
  void TagSiteResidueAtoms();
  void MarkNearSiteAtoms(double distance);
  bool GetSiteResidueAtoms(QZChem::QZMolBase& out) const;
  std::string ComposeTitle(std::string siteName) const;

  // Site residues are texts of QZResidueToText with the separator ":".
  bool SetSiteResidues(const std::vector<std::string>& residues);
  std::vector<std::string> GetSiteResidues() const { return siteResidues_; }
  bool HasSiteResidues() const { return !siteResidues_.empty(); }

  // A record that already holds structure atoms keeps them and takes over only the molecule's PDB
  // and CIF block data; otherwise it keeps a copy of the molecule. Always true.
  bool SetStructureData(const QZChem::QZMolBase& molecule);
  const QZChem::QZMolBase& GetStructureData() const { return *structureData_; }
  bool HasStructureData() const;

  // The setter returns the record's IsSet.
  bool SetSiteQuality(const TessiumSiteData& quality);
  TessiumSiteData GetSiteQuality() const { return siteQuality_; }
  bool HasSiteQuality() const { return siteQuality_.IsSet(); }

  // New transforms invalidate the receptor, which is cleared first. True when the new sequence is
  // not empty.
  bool SetTransforms(const QZChem::QZTransformSequence& transforms);
  const QZChem::QZTransformSequence& GetTransforms() const { return *transforms_; }
  bool HasTransforms() const;

  // The setter returns whether the new receptor is valid.
  bool SetReceptor(const QZReceptorPvt& receptor);
  const QZReceptorPvt& GetReceptor() const { return *receptor_; }
  bool HasReceptor() const;

  bool SetFlag(bool flag) {
    flag_ = flag;
    return true;
  }
  bool GetFlag() const { return flag_; }
  // 0: no symmetry copy.
  bool SetSymmetryNumber(uint32_t number) {
    symmetryNumber_ = number;
    return true;
  }
  uint32_t GetSymmetryNumber() const { return symmetryNumber_; }
  bool HasSymmetryNumber() const { return symmetryNumber_ != 0; }
  // Empty: no alternate location.
  bool SetAltLocation(const std::string& altLocation) {
    altLocation_ = altLocation;
    return true;
  }
  std::string GetAltLocation() const { return altLocation_; }
  bool HasAltLocation() const { return !altLocation_.empty(); }
  bool SetWord(uint32_t word) {
    word_ = word;
    return true;
  }
  uint32_t GetWord() const { return word_; }

 private:
  // A graph-molecule copy, the form in which the record keeps every molecule.
  static MolPtr CopyMolecule(const QZChem::QZMolBase& molecule);
  bool HasComponent(unsigned int id) const { return componentTags_.count(id) != 0; }
  // The stored list of a list id; std::out_of_range when the tags and lists disagree.
  const std::vector<MolPtr>& StoredList(unsigned int id) const;

  std::string title_;
  ComponentMap components_;
  ComponentListMap componentLists_;
  ComponentTagMap componentTags_;
  std::vector<std::string> siteResidues_;
  MolPtr structureData_;
  TessiumSiteData siteQuality_;
  MolPtr emptyMolecule_;
  std::unique_ptr<QZChem::QZTransformSequence> transforms_;
  std::unique_ptr<QZReceptorPvt> receptor_;
  bool flag_ = false;
  uint32_t symmetryNumber_ = 0;
  std::string altLocation_;
  unsigned int targetComponentId_ = 1;
  uint32_t word_ = 0;
};

}  // namespace QZBio

#endif
