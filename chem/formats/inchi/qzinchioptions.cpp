/*
 * Decodes the flavor word into option fields and turns those fields into the text for the library.
 * The constructor sets only the fields that have a flavor bit; the rest keep their defaults until
 * a caller changes them. The key, AuxInfo and chirality fields add no word to the text.
 */
#include "chem/formats/inchi/qzinchioptions.h"

#include "chem/formats/inchi/qzinchiflavors.h"  // for QZChem::QZOFlavor::InChI

namespace QZChem {

QZInChIOptions::QZInChIOptions(uint32_t flavor)
    : addHydrogens((flavor & QZOFlavor::InChI::AddHydrogens) != 0),
      stereo((flavor & QZOFlavor::InChI::Stereo) != 0),
      relativeStereo((flavor & QZOFlavor::InChI::RelativeStereo) != 0),
      racemicStereo((flavor & QZOFlavor::InChI::RacemicStereo) != 0),
      perceiveChirality((flavor & QZOFlavor::InChI::PerceiveChirality) != 0),
      fixedHydrogens((flavor & QZOFlavor::InChI::FixedHydrogens) != 0),
      reconnectedMetals((flavor & QZOFlavor::InChI::ReconnectedMetals) != 0) {}

std::string QZBuildInChIOptionText(const QZInChIOptions& options) {
  std::string text;
  const auto add = [&text](const char* word) {
    text += " -";
    text += word;
  };
  if (!options.addHydrogens) add("DoNotAddH");
  // At most one stereo word is written: relative wins over racemic, and either one suppresses SNon
  // even when stereo is false.
  if (options.relativeStereo) {
    add("SRel");
  } else if (options.racemicStereo) {
    add("SRac");
  } else if (!options.stereo) {
    add("SNon");
  }
  if (options.suu) add("SUU");
  if (options.sluud) add("SLUUD");
  if (options.fixedHydrogens) add("FixedH");
  if (options.reconnectedMetals) add("RecMet");
  if (options.wildcards) add("NPZz");
  if (options.timeoutSeconds != 0) add(("W" + std::to_string(options.timeoutSeconds)).c_str());
  return text;
}

}  // namespace QZChem
