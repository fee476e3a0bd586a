// What the program's drawings share at every size: their palettes, and the
// order of the images in the tool-button strip. Only the bitmap files include
// this header.
#pragma once

#include <array>
#include <cstddef>

#include "platform/resources.h"
#include "resources/dib_art.h"
#include "resources/ids.h"

namespace velmora::resources {

// The About picture, the index glyphs and the search keyboard.
inline constexpr Palette<2> kMonochrome{
    {{'#', platform::kColourBlack}, {'.', platform::kColourWhite}}};

inline constexpr Palette<9> kToolbarPalette{{
    {'.', kImageBackgroundColour},
    {'#', platform::kColourBlack},
    {'w', platform::kColourWhite},
    {'c', 0x00FFFF00},  // cyan
    {'r', 0x000000E0},  // red
    {'g', 0x0000A000},  // green
    {'b', 0x00E00000},  // blue
    {'d', 0x00606060},  // dark grey
    {'l', 0x00A0A0A0},  // light grey
}};

inline constexpr Palette<8> kIconPalette{{
    {'.', kImageBackgroundColour},
    {'#', 0x00102040},  // dark brown outline
    {'N', 0x001A3A6B},  // brown handles
    {'t', 0x0060A0C8},  // tan: the shaded edge of a roll
    {'y', 0x00A0DCF0},  // parchment roll
    {'w', 0x00E0F8FF},  // parchment sheet
    {'d', 0x00303030},  // text
    {'r', 0x001010B0},  // the red title line
}};

// The drawings of the tool buttons, `kSide` pixels square.
template <std::size_t kSide>
struct ToolbarArt {
  Art<kSide> arrowLeft;
  Art<kSide> list;  // red section lines with green entry lines under them
  Art<kSide> letter;
  Art<kSide> binoculars;
  Art<kSide> binocularsAgain;  // smaller binoculars under an arrow turning round
};

template <std::size_t kSide>
constexpr bool ToolbarArtFits(const ToolbarArt<kSide>& art) {
  return ArtFits<kSide>(kToolbarPalette, art.arrowLeft) &&
         ArtFits<kSide>(kToolbarPalette, art.list) && ArtFits<kSide>(kToolbarPalette, art.letter) &&
         ArtFits<kSide>(kToolbarPalette, art.binoculars) &&
         ArtFits<kSide>(kToolbarPalette, art.binocularsAgain);
}

// The strip: the six images side by side in button order (previous, choose,
// next, font, search, search again); the right arrow is the left one
// mirrored.
template <std::size_t kSide>
struct StripPixels {
  const ToolbarArt<kSide>& art;
  constexpr char operator()(std::size_t x, std::size_t y) const {
    const std::size_t column = x % kSide;
    switch (x / kSide) {
      case 0:
        return art.arrowLeft[y][column];
      case 1:
        return art.list[y][column];
      case 2:
        return art.arrowLeft[y][kSide - 1 - column];
      case 3:
        return art.letter[y][column];
      case 4:
        return art.binoculars[y][column];
      default:
        return art.binocularsAgain[y][column];
    }
  }
};

// The stored strip of `art`.
template <std::size_t kSide>
consteval auto MakeToolbarDib(const ToolbarArt<kSide>& art) {
  return MakeDib<kSide * kToolbarImageCount, kSide, 4>(kToolbarPalette, StripPixels<kSide>{art});
}

// The stored form of an index glyph, `kSide` pixels square, and of the icon.
template <std::size_t kSide>
consteval auto MakeGlyphDib(const Art<kSide>& art) {
  return MakeDib<kSide, kSide, 1>(kMonochrome, ArtPixels<kSide>{art});
}
template <std::size_t kSide>
consteval auto MakeIconDib(const Art<kSide>& art) {
  return MakeDib<kSide, kSide, 4>(kIconPalette, ArtPixels<kSide>{art});
}

// A table entry for the stored bytes of one drawing.
template <std::size_t N>
constexpr platform::ResourceEntry ImageEntry(platform::ResourceType type, std::uint16_t id,
                                             const std::array<std::uint8_t, N>& bytes) {
  return {type, id, bytes.data(), static_cast<std::uint32_t>(N)};
}

}  // namespace velmora::resources
