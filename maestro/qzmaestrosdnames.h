// SD data items and the Maestro entry properties they travel as, both ways, chosen so that an SD
// item comes back under its own name with its own text and a property under its own key.
#ifndef QZ_MAESTRO_QZMAESTROSDNAMES_H
#define QZ_MAESTRO_QZMAESTROSDNAMES_H

#include <string>  // for std::string

#include "maestro/qzmaestrorecords.h"       // for QZMaestro::MaestroMol
#include "maestro/qzmaestrotagconverter.h"  // for QZMaestro::QZMaestroTagConverter

namespace QZChem {
class QZMolBase;
}

namespace QZMaestro {

// The entry-property key, in the file's escaped form (MaestroEscapedKey), that carries the SD item:
// its name itself when the name is a full Maestro key of a plain owner whose type letter writes the
// text back unchanged ("r_m_energy" = "2.5"); every other item as text of the default owner
// ("energy" becomes "s_user_energy", "Molecular Weight" "s_user_Molecular%20Weight", and
// "r_m_energy" = "2.50" "s_user_r_m_energy"). The two names that cannot come back are warned
// about: one holding a "%HH" that the file form reads as an escaped byte ("a%20b" comes back as
// "a b"), and a text key of the default owner, which is the key of its name ("s_user_x" comes
// back as "x").
std::string MaestroKeyOfSDItem(const QZMaestroTagConverter& tags, const std::string& name,
                               const std::string& value);

// The SD item of an entry property as the reader keeps it (key as in the file, value as the record
// text): the name that MaestroKeyOfSDItem maps back to the key ("s_user_energy" gives "energy"),
// else the key itself; a real's six-decimal record text as its shortest form ("1.500000" as "1.5").
std::string SDNameOfMaestroProperty(const QZMaestroTagConverter& tags, const std::string& key,
                                    const std::string& sd_value);
std::string SDValueOfMaestroProperty(const std::string& key, const std::string& text);

// The record's entry properties as SD data of mol, in key order, but for the stereo properties,
// which the molecule's stereo states.
void AddMaestroPropertiesAsSDData(const QZMaestroTagConverter& tags, const MaestroMol& record,
                                  QZChem::QZMolBase& mol);

}  // namespace QZMaestro

#endif
