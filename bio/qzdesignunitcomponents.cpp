// The component table and the lookups built on it.
#include "bio/qzdesignunitcomponents.h"

#include <utility>  // for std::pair

namespace QZBio {

namespace {

namespace Ids = QZDesignUnitComponents;

// These names are also the tags AddComponent stores, so renaming a row changes the tags of new
// components. An id without a row here is reported as "unknown".
const std::pair<unsigned int, const char*> kComponentTable[] = {
    {Ids::protein, "protein"},
    {Ids::nucleic, "nucleic"},
    {Ids::ligand, "ligand"},
    {Ids::cofactors, "cofactors"},
    {Ids::solvent, "solvent"},
    {Ids::metals, "metals"},
    {Ids::counter_ions, "counter_ions"},
    {Ids::lipids, "lipids"},
    {Ids::packing_residues, "packing_residues"},
    {Ids::excipients, "excipients"},
    {Ids::sugars, "sugars"},
    {Ids::polymers, "polymers"},
    {Ids::post_translational, "post_translational"},
    {Ids::other_proteins, "other_proteins"},
    {Ids::other_nucleics, "other_nucleics"},
    {Ids::other_ligands, "other_ligands"},
    {Ids::other_cofactors, "other_cofactors"},
    {Ids::undefined, "undefined"},
};

// Registered after the components, so the base knows them in this order.
const std::pair<unsigned int, const char*> kCompositeTable[] = {
    {Ids::targetComplex, "targetComplex"},
    {Ids::targetComplexNoSolvent, "targetComplexNoSolvent"},
    {Ids::macroMolComponents, "macroMolComponents"},
};

// Not a row of the table, so looking this text up as a name gives 0, whereas "undefined" is a real
// component.
const char kUnknownName[] = "unknown";

// The lookups never change the parameter, so one shared instance serves every thread.
const QZTargetMaskParameter& SharedParameter() {
  static const QZTargetMaskParameter parameter("-targetMask");
  return parameter;
}

}  // namespace

// The single components are registered by walking names_, so they follow its order and not that of
// the table. Composites never enter names_: ComponentID returns 0 for "targetComplex".
QZTargetMaskParameter::QZTargetMaskParameter(const std::string& name) : QZBitParameter(name) {
  for (const auto& row : kComponentTable) names_.emplace(row.first, row.second);
  for (const auto& entry : names_) AddLegalValueUInt(entry.first, entry.second);
  for (const auto& row : kCompositeTable) AddLegalValueUInt(row.first, row.second);
}

// The comparison is exact, including case; 0 means no such component.
unsigned int QZTargetMaskParameter::ComponentID(const std::string& name) const {
  for (const auto& entry : names_) {
    if (entry.second == name) return entry.first;
  }
  return 0;
}

// Looks up the id as a whole, so two combined bits give "unknown" here, while ComponentNames lists
// both.
std::string QZTargetMaskParameter::ComponentName(unsigned int id) const {
  const auto found = names_.find(id);
  return found == names_.end() ? kUnknownName : found->second;
}

// Names every component that shares a bit with mask; bits without a name are dropped silently.
std::string QZTargetMaskParameter::ComponentNames(unsigned int mask,
                                                  const std::string& separator) const {
  std::string text;
  for (const auto& entry : names_) {
    if ((entry.first & mask) == 0) continue;
    // The separator goes before each name except the first, so three names get two separators.
    if (!text.empty()) text += separator;
    text += entry.second;
  }
  // Reached with empty text when no bit matched, as for a mask of 0.
  return text.empty() ? kUnknownName : text;
}

unsigned int QZDesignUnitComponentID(const std::string& name) {
  return SharedParameter().ComponentID(name);
}

std::string QZDesignUnitComponentName(unsigned int id) {
  return SharedParameter().ComponentName(id);
}

std::string QZDesignUnitComponentNames(unsigned int mask, const std::string& separator) {
  return SharedParameter().ComponentNames(mask, separator);
}

}  // namespace QZBio
