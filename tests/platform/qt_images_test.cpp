// The drawn images on the Qt backend: a screen of pixel ratio 2 gets the
// double-size drawings of the tool buttons, the index glyphs and the icon,
// not the small ones blown up; a screen of ratio 1 gets the small ones.
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <memory>

#include "platform/qt/image_surface.h"
#include "platform/qt/qt_handles.h"
#include "platform/qt/resource_images.h"
#include "platform/surface.h"
#include "resources/ids.h"

namespace velmora::platform {
namespace {

using resources::kToolbarImageCount;
using resources::kToolbarImageSize;

// Converts both sides to ARGB32 first, so images stored in different formats compare by their
// pixels; their sizes must match as well.
bool SamePixels(const QImage& a, const QImage& b) {
  return a.convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32);
}

// What enlarging each pixel of `image` to a square of four would give.
QImage PixelsDoubled(const QImage& image) {
  // Fast transformation copies each pixel into a 2 × 2 block without smoothing, which is what a
  // blown-up small drawing looks like.
  return image.scaled(image.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// The double-size drawing is its own: the same size as the small drawing
// enlarged, but with other pixels where diagonals and curves run.
void ExpectOwnDoubleSizeDrawing(const QImage& small, const QImage& doubled) {
  ASSERT_FALSE(small.isNull());
  ASSERT_FALSE(doubled.isNull());
  EXPECT_EQ(doubled.devicePixelRatio(), 2.0);
  EXPECT_EQ(doubled.size(), small.size() * 2);
  // A double-size drawing made by copying pixels would equal PixelsDoubled and fail here.
  EXPECT_FALSE(SamePixels(doubled, PixelsDoubled(small)));
}

// The toolbar images sit side by side in one strip. Image i starts at x = i × size in the small
// strip and at 2 × i × size in the double one, so with a size of 16, image 2 starts at 32 and at
// 64.
TEST(QtImages, ToolButtonsShowTheDrawingForTheScreensRatio) {
  const QImage strip = ResourceImage(ResourceType::kBitmap, resources::kBitmapToolbar,
                                     ImageBackground::kTransparent);
  const QImage doubled = DoubleSizeResourceImage(ResourceType::kBitmap, resources::kBitmapToolbar,
                                                 ImageBackground::kTransparent);
  const std::vector<QIcon> images =
      ToolImages(resources::kBitmapToolbar, kToolbarImageCount, kToolbarImageSize);
  ASSERT_EQ(images.size(), static_cast<std::size_t>(kToolbarImageCount));
  const QSize logical(kToolbarImageSize, kToolbarImageSize);
  for (int i = 0; i < kToolbarImageCount; ++i) {
    SCOPED_TRACE(i);
    const QImage small = strip.copy(i * kToolbarImageSize, 0, kToolbarImageSize, kToolbarImageSize);
    const QImage large =
        doubled.copy(2 * i * kToolbarImageSize, 0, 2 * kToolbarImageSize, 2 * kToolbarImageSize);
    ExpectOwnDoubleSizeDrawing(small, large);
    const QPixmap atOne = images[i].pixmap(logical, 1.0);
    EXPECT_TRUE(SamePixels(atOne.toImage(), small));
    const QPixmap atTwo = images[i].pixmap(logical, 2.0);
    // At ratio 2 the pixmap keeps the logical size while carrying twice the pixels in each
    // direction, those of the double-size drawing.
    EXPECT_EQ(atTwo.deviceIndependentSize().toSize(), logical);
    EXPECT_TRUE(SamePixels(atTwo.toImage(), large));
  }
}

TEST(QtImages, IndexGlyphsDrawTheDrawingForTheSurfacesRatio) {
  // A 9-pixel glyph is drawn at (3, 5) on a 20 × 20 surface. At ratio 2 its pixels start at (6,
  // 10) and span 18, which the copy below cuts out.
  constexpr int kSide = 9;
  constexpr int kLeft = 3;
  constexpr int kTop = 5;
  for (const std::uint16_t id : {resources::kBitmapGlyphCollapsed, resources::kBitmapGlyphExpanded,
                                 resources::kBitmapGlyphArticle}) {
    SCOPED_TRACE(id);
    const QImage small = ResourceImage(ResourceType::kBitmap, id, ImageBackground::kKept);
    const QImage large = DoubleSizeResourceImage(ResourceType::kBitmap, id, ImageBackground::kKept);
    ExpectOwnDoubleSizeDrawing(small, large);
    // The deleter releases the bitmap on every way out of the loop body, a failed ASSERT included.
    std::unique_ptr<Bitmap, void (*)(Bitmap*)> glyph(LoadBitmap(id), DeleteBitmap);
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(BitmapSize(glyph.get()).width, kSide);
    EXPECT_EQ(BitmapSize(glyph.get()).height, kSide);
    for (const int ratio : {1, 2}) {
      SCOPED_TRACE(ratio);
      std::unique_ptr<Surface, void (*)(Surface*)> surface(CreateImageSurface(20, 20, ratio),
                                                           DestroyImageSurface);
      DrawBitmap(surface.get(), glyph.get(), kLeft, kTop, {kSide, kSide});
      const QImage drawn = SurfaceImage(surface.get())
                               .copy(kLeft * ratio, kTop * ratio, kSide * ratio, kSide * ratio);
      EXPECT_TRUE(SamePixels(drawn, ratio == 1 ? small : large));
    }
  }
}

TEST(QtImages, TheIconHasItsDoubleSizeDrawing) {
  const QImage small =
      ResourceImage(ResourceType::kIcon, resources::kIconProgram, ImageBackground::kTransparent);
  const QImage large = DoubleSizeResourceImage(ResourceType::kIcon, resources::kIconProgram,
                                               ImageBackground::kTransparent);
  ExpectOwnDoubleSizeDrawing(small, large);
  const QIcon icon = ResourceIcon(resources::kIconProgram);
  // The icon gives the small drawing at ratio 1 and the double-size drawing at ratio 2, for the
  // same logical size.
  EXPECT_TRUE(SamePixels(icon.pixmap(small.size(), 1.0).toImage(), small));
  EXPECT_TRUE(SamePixels(icon.pixmap(small.size(), 2.0).toImage(), large));
}

}  // namespace
}  // namespace velmora::platform
