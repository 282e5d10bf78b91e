// QZInChIOptions: the choices an InChI or InChIKey is made with, taken from the output flavor of
// the InChI formats, and the option text the InChI library takes for them.
#ifndef QZ_CHEM_FORMATS_INCHI_QZINCHIOPTIONS_H
#define QZ_CHEM_FORMATS_INCHI_QZINCHIOPTIONS_H

#include <cstdint>  // for uint32_t
#include <string>   // for std::string

namespace QZChem {

struct QZInChIOptions {
  // Every field at its default, then the flags that have a bit in QZOFlavor::InChI from the word;
  // no other bit is looked at.
  explicit QZInChIOptions(uint32_t flavor);

  bool GetPerceiveChirality() const { return perceiveChirality; }
  bool GetStereo() const { return stereo; }

  bool key = false;            // the InChIKey of the InChI instead of the InChI itself
  bool appendAuxInfo = false;  // the library's AuxInfo after a line break
  bool addHydrogens = false;
  bool stereo = false;
  bool relativeStereo = false;
  bool racemicStereo = false;
  bool perceiveChirality = false;  // for the writer, not for the library
  bool suu = false;
  bool sluud = false;
  bool fixedHydrogens = false;
  bool reconnectedMetals = false;
  // Passes "NPZz"; atoms of atomic number 0 stay refused all the same, because the library
  // installed (1.03) has no call that accepts them.
  bool wildcards = false;
  uint32_t timeoutSeconds = 60;  // 0: none
};

// The option words for the library, each after a blank: " -DoNotAddH -SNon -W60" for the defaults.
// On this platform the library reads only words that begin with "-"; it skips others without a
// word and makes an InChI without the option.
std::string QZBuildInChIOptionText(const QZInChIOptions& options);

}  // namespace QZChem

#endif
