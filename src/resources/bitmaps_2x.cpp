// The tool-button strip, the index glyphs and the program icon drawn again at
// twice their size, for screens of pixel ratio 2 and more: the same pictures
// with diagonals and curves stepped a device pixel at a time, not each pixel
// of the small drawings blown up into a block.
#include <array>

#include "platform/resources.h"
#include "resources/dib_art.h"
#include "resources/ids.h"
#include "resources/image_inks.h"
#include "resources/ui_resources.h"

namespace velmora::resources {
namespace {

using platform::ResourceEntry;
using platform::ResourceType;

// --- The tool-button strip -------------------------------------------------

constexpr std::size_t kButtonSide = 2 * kToolbarImageSize;

// Designated initializers must follow the order in which ToolbarArt declares its members, so
// naming each drawing makes the compiler refuse a misplaced one. Each drawing is 32 rows of 32
// characters. In the arrow, the head widens one column a row, from a lone '#' at column 15 on row
// 4 to the point at column 4 on rows 15 and 16, the two middle rows of an even height. It then
// narrows again, so the edge steps one pixel a row, not in 2 by 2 blocks.
constexpr ToolbarArt<kButtonSide> kToolbarArt{
    .arrowLeft =
        {
            "................................", "................................",
            "................................", "................................",
            "...............#................", "..............##................",
            ".............###................", "............####................",
            "...........#####................", "..........###c##................",
            ".........###ccc###############..", "........###ccccc##############..",
            ".......###cccccccccccccccccc##..", "......###ccccccccccccccccccc##..",
            ".....###cccccccccccccccccccc##..", "....###ccccccccccccccccccccc##..",
            "....###ccccccccccccccccccccc##..", ".....###cccccccccccccccccccc##..",
            "......###ccccccccccccccccccc##..", ".......###cccccccccccccccccc##..",
            "........###ccccc##############..", ".........###ccc###############..",
            "..........###c##................", "...........#####................",
            "............####................", ".............###................",
            "..............##................", "...............#................",
            "................................", "................................",
            "................................", "................................",
        },
    .list =
        {
            "................................", "................................",
            "...rr....rrrrrrrrrrrrrrrrrr.....", "..rrrr..rrrrrrrrrrrrrrrrrrrr....",
            "..rrrr..rrrrrrrrrrrrrrrrrrrr....", "...rr....rrrrrrrrrrrrrrrrrr.....",
            "................................", "................................",
            ".........gg....gggggggggggg.....", "........gggg..gggggggggggggg....",
            "........gggg..gggggggggggggg....", ".........gg....gggggggggggg.....",
            "................................", "................................",
            ".........gg....ggggggggggggggggg", "........gggg..gggggggggggggggggg",
            "........gggg..gggggggggggggggggg", ".........gg....ggggggggggggggggg",
            "................................", "................................",
            "...rr....rrrrrrrrrrrrrrrrrr.....", "..rrrr..rrrrrrrrrrrrrrrrrrrr....",
            "..rrrr..rrrrrrrrrrrrrrrrrrrr....", "...rr....rrrrrrrrrrrrrrrrrr.....",
            "................................", "................................",
            ".........gg....gggggggggg.......", "........gggg..gggggggggggg......",
            "........gggg..gggggggggggg......", ".........gg....gggggggggg.......",
            "................................", "................................",
        },
    .letter =
        {
            "................................", "................................",
            "................................", "................................",
            ".....bb................bbbb.....", "....bbbbb............bbbbbbbb...",
            "....bbbbb............bbbbbbbb...", "....bbbbbbb.........bbbbbbbbbb..",
            "....bbbbbbb.........bbbbbbbbbb..", ".....bbbbbbbb........bbbbbbbb...",
            ".....bbbbbbbb........bbbbbbbb...", ".......bbbbbbbb.......bbbbb.....",
            ".......bbbbbbbb.......bbbbb.....", ".........bbbbbbbb....bbbb.......",
            ".........bbbbbbbb....bbbb.......", "..........bbbbbbbb..bbb.........",
            "..........bbbbbbbbbbbbb.........", ".........bbbbbbbbbbbbb..........",
            ".........bbbbbbbbbbbbb..........", ".......bbbbbbbbbbbbbbbb.........",
            ".......bbbbbb..bbbbbbbb.........", "......bbbbbb.....bbbbbbbb.......",
            "......bbbbbb.....bbbbbbbb.......", ".....bbbbbbb.......bbbbbbbb.....",
            ".....bbbbbbb.......bbbbbbbb.....", "...bbbbbbbbb.........bbbbbbbb...",
            "..bbbbbbbbbb.........bbbbbbbbb..", "..bbbbbbbbb............bbbbbbb..",
            "................................", "................................",
            "................................", "................................",
        },
    .binoculars =
        {
            "................................", "................................",
            "................................", "................................",
            ".....####..............####.....", "....######............######....",
            "....##ll##............##ll##....", "...###ll###..........###ll###...",
            "...########..........########...", "..##########........##########..",
            "..###dddd###........###dddd###..", "..##dddddd###......###dddddd##..",
            "..##dddddd############dddddd##..", "..##dddddd############dddddd##..",
            "..##dddddd##dddddddd##dddddd##..", ".##ddddddd##dddddddd##ddddddd##.",
            "###dddddddd#d######d#dddddddd###", "##dddddddddd########dddddddddd##",
            "##dddddddddd###..###dddddddddd##", "##dddddddddd##....##dddddddddd##",
            "##dddwwddddd##....##dddwwddddd##", "##ddwwwwdddd##....##ddwwwwdddd##",
            "##ddwwwwdddd##....##ddwwwwdddd##", "##dddwwddddd##....##dddwwddddd##",
            "##dddddddddd##....##dddddddddd##", "###dddddddd###....###dddddddd###",
            "##############....##############", "#############......#############",
            "................................", "................................",
            "................................", "................................",
        },
    .binocularsAgain =
        {
            "..........bbbbbbbbbbbb..........", ".........bbbbbbbbbbbbbb.........",
            ".......bbbbbbbbbbbbbbbbbb.......", ".....bbbbbbbbbbbbbbbbbbbbbb.....",
            ".....bbbbbb...........bbbbb.....", "...bbbbbb.............bbbbbbb...",
            "...bbbbbb...........bbbbbbbbbbbb", "..bbbbb.............bbbbbbbbbbbb",
            "..bbbbb..............bbbbbbbbbb.", "..bbbb.................bbbbbb...",
            "..bbbb.................bbbbbb...", "...bb....................bb.....",
            "................................", "................................",
            ".....####..............####.....", "...########..........########...",
            "...##dddd##..........##dddd##...", "..##dddddd###......###dddddd##..",
            "..##dddddd############dddddd##..", ".##dddddddd##########dddddddd##.",
            "###dddddddd###dddd###dddddddd###", "##dddddddddd##dddd##dddddddddd##",
            "##dddddddddd########dddddddddd##", "##dddddddddd########dddddddddd##",
            "##dddwwddddd###..###dddwwddddd##", "##ddwwwwdddd##....##ddwwwwdddd##",
            "##ddwwwwdddd##....##ddwwwwdddd##", "##dddwwddddd##....##dddwwddddd##",
            "##dddddddddd##....##dddddddddd##", "###dddddddd###....###dddddddd###",
            "##############....##############", "##############....##############",
        },
};
// The whole 32-pixel set is held to the same ToolbarArtFits check as the 16-pixel set. Inside each
// picture, coordinates double: the list item on small rows 1–2 fills rows 2–5, and the two-column
// marks at column 1 or 4 become rounded 4 by 4 dots at columns 2–5 or 8–11. Each lens's 2 by 2
// light square becomes a rounded 2, 4, 4, 2 patch. The second binoculars end on row 31, just as
// the small one ends on its last row, 15.
static_assert(ToolbarArtFits(kToolbarArt));

// --- The index glyphs ---------------------------------------------------------

constexpr std::size_t kGlyphSide = 18;

// The side of 18 is even, so there is no single middle line. The plus strokes are two pixels wide,
// on columns 8–9 and rows 8–9, where the 9-pixel glyph used index 4. The frame is two pixels
// thick, its outermost corner pixels on rows 0 and 17 are blank, and a third '#' fills the inner
// corners on rows 2 and 15, which rounds the corners.
constexpr Art<kGlyphSide> kCollapsedArt{
    ".################.", "##################", "###............###", "##..............##",
    "##......##......##", "##......##......##", "##......##......##", "##......##......##",
    "##..##########..##", "##..##########..##", "##......##......##", "##......##......##",
    "##......##......##", "##......##......##", "##..............##", "###............###",
    "##################", ".################.",
};

// This matches kCollapsedArt except that columns 8 and 9 carry no vertical stroke, which leaves
// only the bar on rows 8 and 9.
constexpr Art<kGlyphSide> kExpandedArt{
    ".################.", "##################", "###............###", "##..............##",
    "##..............##", "##..............##", "##..............##", "##..............##",
    "##..##########..##", "##..##########..##", "##..............##", "##..............##",
    "##..............##", "##..............##", "##..............##", "###............###",
    "##################", ".################.",
};

// The fold's diagonal is two pixels wide and steps one column a row, from columns 12–13 on row 1
// to 16–17 on row 5. The full rows 6 and 7 close it, and columns 10–11 form its inner edge. Text
// lines fill rows 8–9 and 12–13, and a short one at columns 4 to 7 on rows 4–5 stays left of the
// fold.
constexpr Art<kGlyphSide> kArticleArt{
    "############......", "##........####....", "##........##.##...", "##........##..##..",
    "##..####..##...##.", "##..####..##....##", "##........########", "##........########",
    "##..##########..##", "##..##########..##", "##..............##", "##..............##",
    "##..##########..##", "##..##########..##", "##..............##", "##..............##",
    "##################", "##################",
};
// These are the same ArtFits checks against kMonochrome, now with width 18; any failure stops the
// build.
static_assert(ArtFits<kGlyphSide>(kMonochrome, kCollapsedArt));
static_assert(ArtFits<kGlyphSide>(kMonochrome, kExpandedArt));
static_assert(ArtFits<kGlyphSide>(kMonochrome, kArticleArt));

// --- The program icon ---------------------------------------------------------

constexpr std::size_t kIconSide = 64;

// Inside the page, each row and column of the 32-pixel icon becomes two: row r maps to rows 2r and
// 2r+1, and column c maps to 2c and 2c+1. For example, the heading on small row 8 at columns 13–16
// and 18–22 fills rows 16–17 at columns 26–33 and 36–45. The first text line, small row 11, fills
// rows 22–23. The knobs and roll ends are redrawn with rounded outlines rather than doubled.
constexpr Art<kIconSide> kIconArt{
    "......NNNN............................................NNNN......",
    ".....NNNNNN..........................................NNNNNN.....",
    "....NNNNNNNN........................................NNNNNNNN....",
    "....NNNNNNNN........................................NNNNNNNN....",
    ".....NNNNNN..........................................NNNNNN.....",
    "......NNNN............................................NNNN......",
    "...##########......................................##########...",
    "..############....................................############..",
    "..###tyyyyt###....................................###tyyyyt###..",
    "..##ttyyyytt###..................................###ttyyyytt##..",
    "..##ttyyyytt########################################ttyyyytt##..",
    "..##ttyyyytt########################################ttyyyytt##..",
    "..##ttyyyytt###wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww###ttyyyytt##..",
    "..##ttyyyytt##wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww##ttyyyytt##..",
    "..##ttyyyytt##wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww##ttyyyytt##..",
    "..##ttyyyytt##wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww##ttyyyytt##..",
    "..##ttyyyytt##wwwwwwwwwwwwrrrrrrrrwwrrrrrrrrrrwwww##ttyyyytt##..",
    "..##ttyyyytt##wwwwwwwwwwwwrrrrrrrrwwrrrrrrrrrrwwww##ttyyyytt##..",
    "..##ttyyyytt##wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww##ttyyyytt##..",
    "..##ttyyyytt##wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww##ttyyyytt##..",
    "..##ttyyyytt##wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww##ttyyyytt##..",
    "..##ttyyyytt##wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww##ttyyyytt##..",
    "..##ttyyyytt##wwwwddddwwddddddddddddwwddddddddwwww##ttyyyytt##..",
    "..##ttyyyytt##wwwwddddwwddddddddddddwwddddddddwwww##ttyyyytt##..",
    "..##ttyyyytt##wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww##ttyyyytt##..",
    "..##ttyyyytt##wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww##ttyyyytt##..",
    "..##ttyyyytt##wwwwddddddddddwwddddddwwddddddddwwww##ttyyyytt##..",
    "..##ttyyyytt##wwwwddddddddddwwddddddwwddddddddwwww##ttyyyytt##..",
    "..##ttyyyytt##wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww##ttyyyytt##..",
    "..##ttyyyytt##wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww##ttyyyytt##..",
    "..##ttyyyytt##wwwwwwwwwwddddddddwwddddddddddddwwww##ttyyyytt##..",
    "..##ttyyyytt##wwwwwwwwwwddddddddwwddddddddddddwwww##ttyyyytt##..",
    "..##ttyyyytt##wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww##ttyyyytt##..",
    "..##ttyyyytt##wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww##ttyyyytt##..",
    "..##ttyyyytt##wwwwddddddwwddddddddwwddddddddddwwww##ttyyyytt##..",
    "..##ttyyyytt##wwwwddddddwwddddddddwwddddddddddwwww##ttyyyytt##..",
    "..##ttyyyytt##wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww##ttyyyytt##..",
    "..##ttyyyytt##wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww##ttyyyytt##..",
    "..##ttyyyytt##wwwwddddddddddddwwddddddddddddddwwww##ttyyyytt##..",
    "..##ttyyyytt##wwwwddddddddddddwwddddddddddddddwwww##ttyyyytt##..",
    "..##ttyyyytt##wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww##ttyyyytt##..",
    "..##ttyyyytt##wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww##ttyyyytt##..",
    "..##ttyyyytt##wwwwddddddwwddddddddddwwddddddddwwww##ttyyyytt##..",
    "..##ttyyyytt##wwwwddddddwwddddddddddwwddddddddwwww##ttyyyytt##..",
    "..##ttyyyytt##wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww##ttyyyytt##..",
    "..##ttyyyytt##wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww##ttyyyytt##..",
    "..##ttyyyytt##wwwwwwwwwwwwwwwwddddddwwddddddddwwww##ttyyyytt##..",
    "..##ttyyyytt##wwwwwwwwwwwwwwwwddddddwwddddddddwwww##ttyyyytt##..",
    "..##ttyyyytt##wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww##ttyyyytt##..",
    "..##ttyyyytt##wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww##ttyyyytt##..",
    "..##ttyyyytt##wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww##ttyyyytt##..",
    "..##ttyyyytt###wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww###ttyyyytt##..",
    "..##ttyyyytt########################################ttyyyytt##..",
    "..##ttyyyytt########################################ttyyyytt##..",
    "..##ttyyyytt###..................................###ttyyyytt##..",
    "..###tyyyyt###....................................###tyyyyt###..",
    "..############....................................############..",
    "...##########......................................##########...",
    "......NNNN............................................NNNN......",
    ".....NNNNNN..........................................NNNNNN.....",
    "....NNNNNNNN........................................NNNNNNNN....",
    "....NNNNNNNN........................................NNNNNNNN....",
    ".....NNNNNN..........................................NNNNNN.....",
    "......NNNN............................................NNNN......",
};
// The icon is checked against kIconPalette with width 64, because it uses the letters N, t, y, w,
// r and d besides '#' and '.'.
static_assert(ArtFits<kIconSide>(kIconPalette, kIconArt));

// --- Stored forms ---------------------------------------------------------------

constexpr auto kToolbarBitmap = MakeToolbarDib(kToolbarArt);
// The call names no size, so the 18-pixel bitmap follows from the Art<kGlyphSide> type of the
// drawing alone.
constexpr auto kCollapsedBitmap = MakeGlyphDib(kCollapsedArt);
constexpr auto kExpandedBitmap = MakeGlyphDib(kExpandedArt);
constexpr auto kArticleBitmap = MakeGlyphDib(kArticleArt);
constexpr auto kIcon = MakeIconDib(kIconArt);

// There are five entries, and the About picture and the search keyboard have none. Each entry
// reuses the type and id of its smaller counterpart, so a lookup by the same type and id can find
// both. The 5 must match the list: an extra entry fails to compile, and a missing one leaves a
// value-initialised entry.
constexpr std::array<ResourceEntry, 5> kImages{{
    ImageEntry(ResourceType::kIcon, kIconProgram, kIcon),
    ImageEntry(ResourceType::kBitmap, kBitmapToolbar, kToolbarBitmap),
    ImageEntry(ResourceType::kBitmap, kBitmapGlyphCollapsed, kCollapsedBitmap),
    ImageEntry(ResourceType::kBitmap, kBitmapGlyphExpanded, kExpandedBitmap),
    ImageEntry(ResourceType::kBitmap, kBitmapGlyphArticle, kArticleBitmap),
}};

}  // namespace

// This is a view of the static table above, valid for the life of the process, and every call
// returns the same five entries.
std::span<const ResourceEntry> DoubleSizeImageResources() { return kImages; }

}  // namespace velmora::resources
