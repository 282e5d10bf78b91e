// QZColor: a plain RGBA colour of four bytes with its hexadecimal text forms, and the named colour
// constants.
#ifndef QZ_FOUNDATION_QZCOLOR_H
#define QZ_FOUNDATION_QZCOLOR_H

#include <cstdint>  // for uint8_t, uint32_t
#include <string>   // for std::string

namespace QZSystem {

// Whether ToHexText writes the alpha byte.
enum class QZHexAlpha { Omit, Include };

// Four bytes in the order red, green, blue, alpha (255 opaque, 0 fully transparent); copies copy
// the bytes. The numeric constructors are constexpr, so the named constants below are constants
// that other files' static initialisers can use.
class QZColor {
 public:
  uint8_t red = 255;
  uint8_t green = 255;
  uint8_t blue = 255;
  uint8_t alpha = 255;

  // Opaque white.
  constexpr QZColor() = default;
  // Components above 255 (negative ones passed through a signed type among them) become 255 with
  // one warning per construction.
  constexpr QZColor(uint32_t r, uint32_t g, uint32_t b, uint32_t a = 255)
      : red(Limit(r)), green(Limit(g)), blue(Limit(b)), alpha(Limit(a)) {
    if (r > 255 || g > 255 || b > 255 || a > 255) WarnLimited();
  }
  // SetText on opaque white, which stays when the text is refused.
  explicit QZColor(const std::string& text);

  // Reads "#" and six hexadecimal digits (red, green, blue; alpha becomes 255) or eight (with
  // alpha), in either case. An empty text, or one without "#" or of another length, is reported as
  // an error and leaves the colour as it was. When a pair is not two hexadecimal digits, red, green
  // and blue become 255 (alpha 0 when its own pair is the bad one) and the error is reported. False
  // after any error; with errors fatal (the error handler's default) the process ends instead.
  bool SetText(const std::string& text);

  // "#" and two lower-case hexadecimal digits each for red, green, blue and, when asked, alpha.
  std::string ToHexText(QZHexAlpha withAlpha) const;

  // red + 256 green + 65536 blue + 16777216 alpha: the bytes in memory order on a little-endian
  // machine.
  constexpr uint32_t GetPacked() const {
    return uint32_t{red} | uint32_t{green} << 8 | uint32_t{blue} << 16 | uint32_t{alpha} << 24;
  }

  constexpr bool operator==(const QZColor& other) const { return GetPacked() == other.GetPacked(); }
  constexpr bool operator!=(const QZColor& other) const { return !(*this == other); }

 private:
  static constexpr uint8_t Limit(uint32_t component) {
    return static_cast<uint8_t>(component > 255 ? 255 : component);
  }
  static void WarnLimited();
};

static_assert(sizeof(QZColor) == 4, "a colour is stored as four bytes");

inline constexpr QZColor QZColorBlack{0, 0, 0};
inline constexpr QZColor QZColorBlue{0, 0, 255};
inline constexpr QZColor QZColorPaleBlue{175, 214, 255};
inline constexpr QZColor QZColorSand{220, 175, 90};
inline constexpr QZColor QZColorLightBrown{175, 117, 89};
inline constexpr QZColor QZColorPeach{245, 175, 145};
inline constexpr QZColor QZColorCyan{0, 255, 255};
inline constexpr QZColor QZColorDarkBlue{0, 0, 128};
inline constexpr QZColor QZColorDarkRed{102, 0, 0};
inline constexpr QZColor QZColorDarkCyan{0, 128, 128};
inline constexpr QZColor QZColorDarkGreen{0, 128, 0};
inline constexpr QZColor QZColorDarkGray{64, 64, 64};
inline constexpr QZColor QZColorDarkMagenta{128, 0, 128};
inline constexpr QZColor QZColorBrown{170, 85, 0};
inline constexpr QZColor QZColorDeepPurple{94, 0, 94};
inline constexpr QZColor QZColorDeepRed{170, 0, 0};
inline constexpr QZColor QZColorRaspberry{160, 0, 66};
inline constexpr QZColor QZColorLightRed{255, 76, 76};
inline constexpr QZColor QZColorOlive{128, 128, 0};
inline constexpr QZColor QZColorGold{255, 220, 70};
inline constexpr QZColor QZColorGreen{0, 255, 0};
inline constexpr QZColor QZColorSeaGreen{46, 139, 87};
inline constexpr QZColor QZColorMint{152, 255, 179};
inline constexpr QZColor QZColorGray{180, 180, 180};
inline constexpr QZColor QZColorRose{255, 0, 101};
inline constexpr QZColor QZColorLavender{160, 160, 255};
inline constexpr QZColor QZColorMustard{184, 160, 66};
inline constexpr QZColor QZColorLightGreen{160, 255, 160};
inline constexpr QZColor QZColorLightGray{191, 191, 191};
inline constexpr QZColor QZColorLightOrange{255, 140, 75};
inline constexpr QZColor QZColorLightMagenta{255, 140, 255};
inline constexpr QZColor QZColorSalmon{255, 124, 112};
inline constexpr QZColor QZColorLime{170, 255, 0};
inline constexpr QZColor QZColorMediumMagenta{192, 0, 192};
inline constexpr QZColor QZColorAmber{255, 156, 0};
inline constexpr QZColor QZColorMediumBlue{112, 112, 255};
inline constexpr QZColor QZColorMediumBrown{140, 112, 76};
inline constexpr QZColor QZColorMediumGreen{140, 255, 140};
inline constexpr QZColor QZColorMediumOrange{255, 112, 66};
inline constexpr QZColor QZColorMagenta{255, 0, 255};
inline constexpr QZColor QZColorMediumRed{255, 112, 112};
inline constexpr QZColor QZColorMediumYellow{255, 255, 112};
inline constexpr QZColor QZColorDarkOlive{79, 70, 0};
inline constexpr QZColor QZColorMoss{69, 94, 69};
inline constexpr QZColor QZColorDarkTaupe{83, 76, 66};
inline constexpr QZColor QZColorOrange{255, 128, 0};
inline constexpr QZColor QZColorWarmGray{140, 140, 135};
inline constexpr QZColor QZColorDeepPink{255, 0, 128};
inline constexpr QZColor QZColorPink{255, 171, 187};
inline constexpr QZColor QZColorPurple{170, 0, 255};
inline constexpr QZColor QZColorRed{255, 0, 0};
inline constexpr QZColor QZColorRedOrange{255, 69, 0};
inline constexpr QZColor QZColorSlateBlue{71, 71, 184};
inline constexpr QZColor QZColorSpringGreen{0, 250, 109};
inline constexpr QZColor QZColorOffWhite{240, 240, 235};
inline constexpr QZColor QZColorAzure{58, 144, 255};
inline constexpr QZColor QZColorTransparent{255, 255, 255, 0};
inline constexpr QZColor QZColorViolet{238, 130, 238};
inline constexpr QZColor QZColorWhite{255, 255, 255};
inline constexpr QZColor QZColorYellow{255, 255, 0};
inline constexpr QZColor QZColorPaleYellow{246, 246, 117};

}  // namespace QZSystem

#endif
