/*
 * Defines the on/off switches of the mmCIF writer as boolean parameters, one per slot. The
 * constructor fills the slots from kOptions, and IsOn and Switch reach them by the same slot
 * number, so the table and QZCIFOptionSlot must keep one order.
 */
#include "chem/formats/cif/qzcifoptions.h"

#include <memory>  // for std::make_unique

#include "foundation/qzboolparameter.h"  // for QZSystem::QZBoolParameter

namespace QZChem {

namespace {

// An entry's position is its slot: PerceiveCell is 2, so "-perceive_cell" stands third. The array
// has a fixed size, so a missing last entry would still compile and leave null pointers.
struct OptionText {
  const char* name;
  const char* brief;
};

// In slot order.
constexpr OptionText kOptions[QZCIFOptionSlot::Count] = {
    {"-perceive_entity", "Option to overwrite CIF entity groups using molecule data."},
    {"-perceive_chem_comp",
     "Option to overwrite CIF chemical component groups using molecule data."},
    {"-perceive_cell", "Option to overwrite CIF cell groups using data stored on the molecule."},
    {"-perceive_symmetry",
     "Option to overwrite CIF symmetry groups using data stored on the molecule."},
    {"-perceive_struct",
     "Option to overwrite CIF structre groups using the molecule and data stored on the "
     "molecule."},
    {"-perceive_experiment",
     "Option to overwrite CIF experimental groups using data stored on the molecule."},
    {"-perceive_other", "Option to overwrite all other relevant CIF groups using molecule data."},
};

}  // namespace

QZCIFOptions::QZCIFOptions() : QZOptions("MMCIF Writer Options", QZCIFOptionSlot::Count, 0) {
  for (unsigned int slot = 0; slot < QZCIFOptionSlot::Count; ++slot) {
    auto parameter = std::make_unique<QZSystem::QZBoolParameter>(kOptions[slot].name, false);
    parameter->SetBrief(kOptions[slot].brief);
    SetParameter(slot, std::move(parameter));
  }
}

QZCIFOptions* QZCIFOptions::CreateCopy() const { return new QZCIFOptions(*this); }

bool QZCIFOptions::IsOn(unsigned int slot) const {
  bool on = false;
  // The unchecked cast relies on the constructor having put a QZBoolParameter into this slot, so
  // slot must be below Count.
  static_cast<const QZSystem::QZBoolParameter&>(*GetParameter(slot)).Get(on, 0);
  return on;
}

void QZCIFOptions::Switch(unsigned int slot, bool on) {
  static_cast<QZSystem::QZBoolParameter&>(*GetParameter(slot)).SetValue(on);
}

}  // namespace QZChem
