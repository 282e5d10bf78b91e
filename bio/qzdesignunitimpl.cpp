// The design-unit record: construction, deep copy, clearing and the plain accessors.
#include "bio/qzdesignunitimpl.h"

#include "bio/qzreceptor.h"                  // for QZBio::QZReceptorPvt
#include "chem/model/qzmolbase.h"            // for QZChem::QZMolBase
#include "chem/model/qzmolfactory.h"         // for QZChem::QZNewMolBase, QZMolType
#include "chem/model/qztransformsequence.h"  // for QZChem::QZTransformSequence

namespace QZBio {

namespace {

QZDesignUnitImpl::MolPtr NewEmptyMolecule() {
  return QZDesignUnitImpl::MolPtr(QZChem::QZNewMolBase(QZChem::QZMolType::Graph));
}

}  // namespace

// The copy is a graph molecule whatever kind the argument is, so the record's molecules share one
// representation.
QZDesignUnitImpl::MolPtr QZDesignUnitImpl::CopyMolecule(const QZChem::QZMolBase& molecule) {
  return MolPtr(QZChem::QZNewMolBase(molecule, QZChem::QZMolType::Graph));
}

QZDesignUnitImpl::QZDesignUnitImpl()
    : structureData_(NewEmptyMolecule()),
      emptyMolecule_(NewEmptyMolecule()),
      transforms_(std::make_unique<QZChem::QZTransformSequence>()),
      receptor_(std::make_unique<QZReceptorPvt>()) {}

// Members are copied one by one, so a new field has to be added here as well as in Clear. The
// molecules are cloned in the body; structureData_ is null until the last statement sets it.
QZDesignUnitImpl::QZDesignUnitImpl(const QZDesignUnitImpl& other)
    : title_(other.title_),
      componentTags_(other.componentTags_),
      siteResidues_(other.siteResidues_),
      siteQuality_(other.siteQuality_),
      emptyMolecule_(NewEmptyMolecule()),
      transforms_(std::make_unique<QZChem::QZTransformSequence>(*other.transforms_)),
      receptor_(std::make_unique<QZReceptorPvt>(*other.receptor_)),
      flag_(other.flag_),
      symmetryNumber_(other.symmetryNumber_),
      altLocation_(other.altLocation_),
      targetComponentId_(other.targetComponentId_),
      word_(other.word_) {
  for (const auto& entry : other.components_) {
    components_.emplace(entry.first, CopyMolecule(*entry.second));
  }
  for (const auto& entry : other.componentLists_) {
    // Indexing creates the entry even for an empty source list, so the copied tags and lists still
    // agree on which ids exist.
    std::vector<MolPtr>& list = componentLists_[entry.first];
    list.reserve(entry.second.size());
    for (const MolPtr& molecule : entry.second) list.push_back(CopyMolecule(*molecule));
  }
  structureData_ = CopyMolecule(*other.structureData_);
}

// Defined here because the header merely declares the molecule, transform and receptor types, and
// unique_ptr needs the complete types to delete them.
QZDesignUnitImpl::~QZDesignUnitImpl() = default;

// The plain values set below match the member initialisers in the class; change both together.
void QZDesignUnitImpl::Clear() {
  title_.clear();
  components_.clear();
  componentLists_.clear();
  componentTags_.clear();
  siteResidues_.clear();
  // A new empty molecule instead of null, because GetStructureData dereferences the pointer
  // without a test.
  structureData_ = NewEmptyMolecule();
  siteQuality_.Reset();
  transforms_->Clear();
  receptor_->Clear();
  flag_ = false;
  symmetryNumber_ = 0;
  altLocation_.clear();
  targetComponentId_ = 1;
  word_ = 0;
}

// An empty list is stored too: it removes the site, and the result is false.
bool QZDesignUnitImpl::SetSiteResidues(const std::vector<std::string>& residues) {
  if (&residues != &siteResidues_) siteResidues_ = residues;
  return !siteResidues_.empty();
}

bool QZDesignUnitImpl::SetSiteQuality(const TessiumSiteData& quality) {
  siteQuality_ = quality;
  return siteQuality_.IsSet();
}

bool QZDesignUnitImpl::SetTransforms(const QZChem::QZTransformSequence& transforms) {
  // This happens even when the sequence is empty or the record's own, so a caller that sets both
  // must set the transforms first and the receptor second.
  receptor_->Clear();
  if (&transforms != transforms_.get()) {
    transforms_ = std::make_unique<QZChem::QZTransformSequence>(transforms);
  }
  return !transforms_->IsEmpty();
}

bool QZDesignUnitImpl::HasTransforms() const { return !transforms_->IsEmpty(); }

// An invalid receptor is stored all the same and replaces a valid one; HasReceptor then reports
// false.
bool QZDesignUnitImpl::SetReceptor(const QZReceptorPvt& receptor) {
  if (&receptor != receptor_.get()) receptor_ = std::make_unique<QZReceptorPvt>(receptor);
  return receptor_->IsValid();
}

bool QZDesignUnitImpl::HasReceptor() const { return receptor_->IsValid(); }

}  // namespace QZBio
