// The program's bitmaps and icon, drawn as character art: the About picture,
// the tool-button strip, the search keyboard, the three index glyphs and the
// program icon.
#include <array>

#include "platform/resources.h"
#include "resources/dib_art.h"
#include "resources/ids.h"
#include "resources/image_inks.h"
#include "resources/keyboard_art.h"
#include "resources/ui_resources.h"

namespace velmora::resources {
namespace {

using platform::ResourceEntry;
using platform::ResourceType;

// --- Monochrome: the About picture and the index glyphs ----------------------

// An open scroll: a roll at each end, lines of right-aligned text between.
constexpr std::size_t kAboutWidth = 29;
// The About drawing below has exactly 21 rows. Each row is 29 characters wide (kAboutWidth), and
// the same two numbers size the bitmap built from it further down.
constexpr std::size_t kAboutHeight = 21;
// The rolls fill columns 0 to 4 and 24 to 28. The right-aligned text lines lie on the even rows 4
// to 16, with a blank row between each pair.
constexpr Art<kAboutHeight> kAboutArt{
    ".###.....................###.", "#...#...................#...#",
    "#...#####################...#", "#.#.#...................#.#.#",
    "#.#.#..####.#####.#####.#.#.#", "#.#.#...................#.#.#",
    "#.#.#...######.###.####.#.#.#", "#.#.#...................#.#.#",
    "#.#.#..###.######.#####.#.#.#", "#.#.#...................#.#.#",
    "#.#.#.....####.###.####.#.#.#", "#.#.#...................#.#.#",
    "#.#.#..#####.####.#####.#.#.#", "#.#.#...................#.#.#",
    "#.#.#...###.#####.#####.#.#.#", "#.#.#...................#.#.#",
    "#.#.#.........####.####.#.#.#", "#.#.#...................#.#.#",
    "#...#####################...#", "#...#...................#...#",
    ".###.....................###.",
};
// This is evaluated while compiling, so a drawing for which ArtFits fails against kMonochrome and
// width 29 stops the build instead of reaching the bitmap.
static_assert(ArtFits<kAboutWidth>(kMonochrome, kAboutArt));

// The side is odd, so each glyph has a single middle row and column, index 4; the plus strokes sit
// there, as "#...#...#" and "#.#####.#" show.
constexpr std::size_t kGlyphSide = 9;

// A framed square with a plus: a collapsed section.
constexpr Art<kGlyphSide> kCollapsedArt{
    "#########", "#.......#", "#...#...#", "#...#...#", "#.#####.#",
    "#...#...#", "#...#...#", "#.......#", "#########",
};

// The same square with a minus: an expanded section.
constexpr Art<kGlyphSide> kExpandedArt{
    "#########", "#.......#", "#.......#", "#.......#", "#.#####.#",
    "#.......#", "#.......#", "#.......#", "#########",
};

// A page with a folded corner and lines of text: an article.
constexpr Art<kGlyphSide> kArticleArt{
    "######...", "#....##..", "#.##.#.#.", "#....####", "#.#####.#",
    "#.......#", "#.#####.#", "#.......#", "#########",
};
static_assert(ArtFits<kGlyphSide>(kMonochrome, kCollapsedArt));
static_assert(ArtFits<kGlyphSide>(kMonochrome, kExpandedArt));
static_assert(ArtFits<kGlyphSide>(kMonochrome, kArticleArt));
// A lambda called at once lets a loop run inside static_assert. It returns false at the first
// letter of keyboard::kLetters that fails ArtFits with width keyboard::kGlyphWidth, and that stops
// the build.
static_assert([] {
  for (const auto& letter : keyboard::kLetters) {
    if (!ArtFits<keyboard::kGlyphWidth>(kMonochrome, letter)) return false;
  }
  return true;
}());

// --- The tool-button strip -------------------------------------------------

constexpr std::size_t kButtonSide = kToolbarImageSize;

// With 16 rows there is no single middle row, so the point is the two equal rows 7 and 8 at column
// 2. The head widens one column a row from column 7 on row 2, then narrows again from row 9.
constexpr Art<kButtonSide> kArrowLeftArt{
    "................", "................", ".......#........", "......##........",
    ".....#c#........", "....#cc########.", "...#cccccccccc#.", "..#ccccccccccc#.",
    "..#ccccccccccc#.", "...#cccccccccc#.", "....#cc########.", ".....#c#........",
    "......##........", ".......#........", "................", "................",
};

// Each item is two rows tall with a blank row after it. Rows 1–2 and 10–11 start at column 1, the
// rest are indented to column 4, and each mark is kept apart from its line by one blank column.
constexpr Art<kButtonSide> kListArt{
    "................", ".rr.rrrrrrrrrr..", ".rr.rrrrrrrrrr..", "................",
    "....gg.ggggggg..", "....gg.ggggggg..", "................", "....gg.ggggggggg",
    "....gg.ggggggggg", "................", ".rr.rrrrrrrrrr..", ".rr.rrrrrrrrrr..",
    "................", "....gg.gggggg...", "....gg.gggggg...", "................",
};

// The letter alef.
constexpr Art<kButtonSide> kLetterArt{
    "................", "................", "..bb.......bbb..", "..bbb.....bbbbb.",
    "..bbbb....bbbbb.", "...bbbb....bbb..", "....bbbb...bb...", ".....bbbb.bb....",
    ".....bbbbbb.....", "....bbbbbbb.....", "...bbb..bbbb....", "...bbb...bbbb...",
    "..bbbb....bbbb..", ".bbbbb.....bbbb.", "................", "................",
};

constexpr Art<kButtonSide> kBinocularsArt{
    "................", "................", "..###......###..", "..#l#......#l#..",
    ".#####....#####.", ".#ddd#....#ddd#.", ".#ddd######ddd#.", ".#ddd#dddd#ddd#.",
    "#ddddd####ddddd#", "#ddddd#..#ddddd#", "#dwwdd#..#dwwdd#", "#dwwdd#..#dwwdd#",
    "#ddddd#..#ddddd#", "#######..#######", "................", "................",
};

// Rows 0 to 5 carry the curve, so the glasses are drawn in 9 rows instead of 12 and end on the
// last row, 15.
constexpr Art<kButtonSide> kBinocularsAgainArt{
    ".....bbbbbb.....", "...bbbbbbbbbb...", "..bbb......bbb..", ".bbb......bbbbbb",
    ".bb........bbbb.", ".bb.........bb..", "................", "..###......###..",
    ".#ddd#....#ddd#.", ".#ddd######ddd#.", "#ddddd#dd#ddddd#", "#ddddd####ddddd#",
    "#dwwdd#..#dwwdd#", "#dwwdd#..#dwwdd#", "#ddddd#..#ddddd#", "#######..#######",
};
// This is positional, so the five drawings must follow the order of ToolbarArt's members. Two
// swapped drawings still compile, because they have the same type, and each lands in the other's
// slot.
constexpr ToolbarArt<kButtonSide> kToolbarArt{
    kArrowLeftArt, kListArt, kLetterArt, kBinocularsArt, kBinocularsAgainArt,
};
static_assert(ToolbarArtFits(kToolbarArt));

// --- The program icon ---------------------------------------------------------

constexpr std::size_t kIconSide = 32;

// An open scroll on two rolls, as on the About picture, in colour.
constexpr Art<kIconSide> kIconArt{
    "...NN......................NN...", "..NNNN....................NNNN..",
    "...NN......................NN...", ".######..................######.",
    ".#tyyt#..................#tyyt#.", ".#tyyt####################tyyt#.",
    ".#tyyt#wwwwwwwwwwwwwwwwww#tyyt#.", ".#tyyt#wwwwwwwwwwwwwwwwww#tyyt#.",
    ".#tyyt#wwwwwwrrrrwrrrrrww#tyyt#.", ".#tyyt#wwwwwwwwwwwwwwwwww#tyyt#.",
    ".#tyyt#wwwwwwwwwwwwwwwwww#tyyt#.", ".#tyyt#wwddwddddddwddddww#tyyt#.",
    ".#tyyt#wwwwwwwwwwwwwwwwww#tyyt#.", ".#tyyt#wwdddddwdddwddddww#tyyt#.",
    ".#tyyt#wwwwwwwwwwwwwwwwww#tyyt#.", ".#tyyt#wwwwwddddwddddddww#tyyt#.",
    ".#tyyt#wwwwwwwwwwwwwwwwww#tyyt#.", ".#tyyt#wwdddwddddwdddddww#tyyt#.",
    ".#tyyt#wwwwwwwwwwwwwwwwww#tyyt#.", ".#tyyt#wwddddddwdddddddww#tyyt#.",
    ".#tyyt#wwwwwwwwwwwwwwwwww#tyyt#.", ".#tyyt#wwdddwdddddwddddww#tyyt#.",
    ".#tyyt#wwwwwwwwwwwwwwwwww#tyyt#.", ".#tyyt#wwwwwwwwdddwddddww#tyyt#.",
    ".#tyyt#wwwwwwwwwwwwwwwwww#tyyt#.", ".#tyyt#wwwwwwwwwwwwwwwwww#tyyt#.",
    ".#tyyt####################tyyt#.", ".#tyyt#..................#tyyt#.",
    ".######..................######.", "...NN......................NN...",
    "..NNNN....................NNNN..", "...NN......................NN...",
};
// This is checked against kIconPalette rather than kMonochrome, because the icon uses letters
// besides '#' and '.'.
static_assert(ArtFits<kIconSide>(kIconPalette, kIconArt));

// --- Stored forms ---------------------------------------------------------------

constexpr auto kAboutBitmap =
    MakeDib<kAboutWidth, kAboutHeight, 1>(kMonochrome, ArtPixels<kAboutHeight>{kAboutArt});
constexpr auto kToolbarBitmap = MakeToolbarDib(kToolbarArt);
// The keyboard is built from keyboard::Pixels instead of an Art drawing, at keyboard::kWidth by
// keyboard::kHeight, with the same palette and template arguments as the About bitmap.
constexpr auto kKeyboardBitmap =
    MakeDib<keyboard::kWidth, keyboard::kHeight, 1>(kMonochrome, keyboard::Pixels{});
constexpr auto kCollapsedBitmap = MakeGlyphDib(kCollapsedArt);
constexpr auto kExpandedBitmap = MakeGlyphDib(kExpandedArt);
constexpr auto kArticleBitmap = MakeGlyphDib(kArticleArt);
constexpr auto kIcon = MakeIconDib(kIconArt);

// The 7 must match the list. One entry too many fails to compile, while one too few leaves a
// value-initialised entry at the end.
constexpr std::array<ResourceEntry, 7> kImages{{
    ImageEntry(ResourceType::kIcon, kIconProgram, kIcon),
    ImageEntry(ResourceType::kBitmap, kBitmapAbout, kAboutBitmap),
    ImageEntry(ResourceType::kBitmap, kBitmapToolbar, kToolbarBitmap),
    ImageEntry(ResourceType::kBitmap, kBitmapKeyboard, kKeyboardBitmap),
    ImageEntry(ResourceType::kBitmap, kBitmapGlyphCollapsed, kCollapsedBitmap),
    ImageEntry(ResourceType::kBitmap, kBitmapGlyphExpanded, kExpandedBitmap),
    ImageEntry(ResourceType::kBitmap, kBitmapGlyphArticle, kArticleBitmap),
}};

}  // namespace

// This is a view of a table with static storage, so it stays valid for the life of the process,
// and every call returns the same seven entries.
std::span<const ResourceEntry> ImageResources() { return kImages; }

}  // namespace velmora::resources
