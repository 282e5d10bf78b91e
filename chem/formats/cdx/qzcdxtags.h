// The object and property tags of the CDX object stream that this system reads or writes, and the
// fixed parts of a CDX file: its 28-byte header and the tag values that frame objects.
#ifndef QZ_CHEM_FORMATS_CDX_QZCDXTAGS_H
#define QZ_CHEM_FORMATS_CDX_QZCDXTAGS_H

#include <cstddef>  // for size_t
#include <cstdint>  // for uint16_t

namespace QZChem {

// Every integer of a CDX stream is little-endian. After the header comes a sequence of items, each
// introduced by a 16-bit tag: 0x0000 ends the current object, a tag with bit 15 set starts an
// object (a 32-bit id follows), any other tag is a property (a 16-bit length, or 0xFFFF and a
// 32-bit length, then that many data bytes).
namespace QZCDXTag {
constexpr uint16_t EndObject = 0x0000;
constexpr uint16_t ObjectBit = 0x8000;
constexpr uint16_t LongLength = 0xFFFF;  // the length that announces a 32-bit length

constexpr uint16_t Document = 0x8000;
constexpr uint16_t Page = 0x8001;
constexpr uint16_t Group = 0x8002;
constexpr uint16_t Fragment = 0x8003;
constexpr uint16_t Node = 0x8004;
constexpr uint16_t Bond = 0x8005;
constexpr uint16_t Text = 0x8006;

constexpr uint16_t CreationProgram = 0x0003;  // string
constexpr uint16_t Name = 0x0008;             // string
constexpr uint16_t Position2D = 0x0200;       // 32-bit y, then x, in 1/65536 point
constexpr uint16_t Position3D = 0x0201;       // 32-bit x, y, z, in 1/65536 Angstrom
constexpr uint16_t NodeType = 0x0400;         // 16-bit
constexpr uint16_t NodeElement = 0x0402;      // 16-bit
constexpr uint16_t AtomElementList = 0x0403;  // signed 16-bit count n, then |n| 16-bit values
constexpr uint16_t AtomIsotope = 0x0420;      // 16-bit
constexpr uint16_t AtomCharge = 0x0421;       // signed 8-bit
constexpr uint16_t AtomNumHydrogens = 0x042B; // 16-bit
constexpr uint16_t AtomHDot = 0x042E;         // no data
constexpr uint16_t AtomHDash = 0x042F;        // no data
constexpr uint16_t AtomGeometry = 0x0430;     // 8-bit
constexpr uint16_t AtomCIPStereochemistry = 0x0437;  // 8-bit
constexpr uint16_t AtomBondOrdering = 0x0431; // 32-bit bond ids: the outer bonds in order
constexpr uint16_t AtomGenericNickname = 0x0433;  // string
constexpr uint16_t AtomAtomNumber = 0x0439;   // string
constexpr uint16_t AtomShowQuery = 0x043A;    // 8-bit boolean
constexpr uint16_t AtomShowStereo = 0x043B;   // 8-bit boolean
constexpr uint16_t AtomShowAtomNumber = 0x043C;  // 8-bit boolean
constexpr uint16_t BondOrder = 0x0600;        // 16-bit bit set
constexpr uint16_t BondDisplay = 0x0601;      // 16-bit
constexpr uint16_t BondBegin = 0x0604;        // 32-bit node id
constexpr uint16_t BondEnd = 0x0605;          // 32-bit node id
constexpr uint16_t BondShowQuery = 0x060C;    // 8-bit boolean
constexpr uint16_t BondShowStereo = 0x060D;   // 8-bit boolean
constexpr uint16_t FragConnectionOrder = 0x0505;  // 32-bit node ids: the connection points
constexpr uint16_t TextString = 0x0700;       // string: a Text object's text
constexpr uint16_t BondLength = 0x0805;       // 32-bit fixed point, 1/65536 point
}  // namespace QZCDXTag

// The header: magic, version, four fixed bytes and 16 reserved zero bytes. Readers test only the
// magic and the version.
constexpr size_t QZCDXHeaderSize = 28;
constexpr char QZCDXMagic[] = "VjCD";
constexpr char QZCDXVersion[] = "0100";

// A string property holds a 16-bit count of style runs, then the runs, then the text bytes up to
// the end of the property, without a terminator. A run is five 16-bit values (first character,
// font, face, size, colour): the one-run label "OH" of a drawing program's file is 14 bytes long.
constexpr uint32_t QZCDXStyleRunSize = 10;

// Coordinate scales. 2D positions are in 1/65536 point, and a bond drawn 30 points long stands for
// 1.54 Angstrom (the float 1.54, so that a 30-point bond reads back as the float a writer had);
// 3D positions are in 1/65536 Angstrom.
constexpr double QZCDXBondLengthPoints = 30.0;
constexpr double QZCDXFixedPointUnit = 65536.0;
constexpr double QZCDX2DToAngstrom =
    static_cast<double>(1.54f) / QZCDXBondLengthPoints / QZCDXFixedPointUnit;
constexpr double QZCDXAngstromTo2D =
    QZCDXBondLengthPoints * QZCDXFixedPointUnit / static_cast<double>(1.54f);

// Node_Type values the reader acts on. Unspecified, Nickname, Fragment and Formula nodes stand
// for what their label names; the generic and alternative kinds are placeholders (R, X, A1).
namespace QZCDXNodeType {
constexpr uint16_t Unspecified = 0;
constexpr uint16_t Element = 1;
constexpr uint16_t ElementListNickname = 3;
constexpr uint16_t Nickname = 4;
constexpr uint16_t Fragment = 5;
constexpr uint16_t Formula = 6;
constexpr uint16_t ExternalConnectionPoint = 12;
}  // namespace QZCDXNodeType

// Bits of Bond_Order.
namespace QZCDXBondOrder {
constexpr uint16_t Single = 0x0001;
constexpr uint16_t Double = 0x0002;
constexpr uint16_t Triple = 0x0004;
constexpr uint16_t Quadruple = 0x0008;
constexpr uint16_t Quintuple = 0x0010;
constexpr uint16_t Sextuple = 0x0020;
constexpr uint16_t OneHalf = 0x0080;
constexpr uint16_t TwoHalf = 0x0100;
// Bonds of no order: a ligand's lone pair given to a metal, and the bond of an ion pair.
constexpr uint16_t Dative = 0x1000;
constexpr uint16_t Ionic = 0x2000;
}  // namespace QZCDXBondOrder

// Values of Bond_Display: which end of a wedge or hash is narrow, and the wavy bond.
namespace QZCDXBondDisplay {
constexpr uint16_t Solid = 0;
constexpr uint16_t Hash = 2;
constexpr uint16_t WedgedHashBegin = 3;
constexpr uint16_t WedgedHashEnd = 4;
constexpr uint16_t WedgeBegin = 6;
constexpr uint16_t WedgeEnd = 7;
constexpr uint16_t Wavy = 8;
constexpr uint16_t HollowWedgeBegin = 9;
constexpr uint16_t HollowWedgeEnd = 10;
constexpr uint16_t WavyWedgeBegin = 11;
constexpr uint16_t WavyWedgeEnd = 12;
}  // namespace QZCDXBondDisplay

// Values of Atom_CIPStereochemistry that name a configuration.
namespace QZCDXCIP {
constexpr uint8_t R = 2;
constexpr uint8_t S = 3;
}  // namespace QZCDXCIP

// The generic data the reader leaves on atoms and bonds, and the writer writes back.
const char* QZCDXNumHydrogensTagName();   // "CDXAtomNumHydrogens", unsigned short, atoms
const char* QZCDXAtomNumberTagName();     // "CDX Atom Number", text, atoms
const char* QZCDXShowQueryTagName();      // "CDX Show Query", bool, atoms and bonds
const char* QZCDXShowStereoTagName();     // "CDX Show Stereo", bool, atoms and bonds
const char* QZCDXShowAtomNumberTagName(); // "CDX Show Atom Number", bool, atoms
// "CDX_CIP_Stereo", unsigned, atoms: 2 for R, 1 for S, only while a document is read.
const char* QZCDXCIPTagName();

}  // namespace QZChem

#endif
