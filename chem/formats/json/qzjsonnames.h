// The words that the molecule JSON format writes for four enumerated values (bond stereo, atom
// stereo, aromaticity model, reaction role), and the two conversions of each. Names are compared
// exactly, case-sensitively.
#ifndef QZ_CHEM_FORMATS_JSON_QZJSONNAMES_H
#define QZ_CHEM_FORMATS_JSON_QZJSONNAMES_H

#include <cstdint>  // for uint32_t
#include <string>   // for std::string

namespace QZChem {

// The value of a stereo name that is in no table; the molecule reader refuses it.
inline constexpr uint32_t QZJSONUnknownStereo = 65;

// 0 "Undefined", 1 "Hash", 2 "Wedge", 3 "Cis", 4 "Trans", 5 "Wavy", 6 "DoubleEither",
// 64 "CisTrans". Another value warns and gives "error"; another name warns and gives 65.
const char* GetBondStereoName(uint32_t value);
uint32_t GetBondStereoFromName(const std::string& name);

// 0 "Undefined", 2 "Right", 3 "Left", 57 "Tetra"; the same rules.
std::string QZGetAtomStereoName(uint32_t value);
uint32_t QZGetAtomStereoFromName(const std::string& name);

// 0 "Undefined", 1 "Daylight", 2 "Quorvane", 3 "Tripos", 4 "MMFF", 5 "MDL". Another model warns
// and gives "error"; another text warns and gives 0.
const char* encodeAromodel(uint32_t model);
uint32_t decodeAroModel(const std::string& name);

// 1 "reac", 2 "agent", 3 "prod", 4 "catalyst"; 0 gives null and "none" reads as 0 without a
// message. Another role warns and gives "error"; another text warns and gives 0.
const char* encodeRxnRole(uint32_t role);
uint32_t decodeRxnRole(const std::string& name);

}  // namespace QZChem

#endif
