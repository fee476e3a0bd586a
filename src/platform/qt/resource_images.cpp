/*
 * Decodes bitmap resources into toolkit images and can make their background colour transparent.
 * It then builds icons whose higher-density variants come from the double-size drawing, or from
 * whole-pixel enlargements when that drawing is missing. ImageOf is the only decoding path.
 */
#include "platform/qt/resource_images.h"

#include <QPixmap>

#include <optional>
#include <span>

#include "platform/bitmap_format.h"
#include "platform/common/bitmap_resource.h"
#include "platform/qt/surface_objects.h"

namespace velmora::platform {
namespace {

// A device pixel ratio of 2 lets the double-size drawing cover the same logical pixels as the
// plain one.
constexpr qreal kDoubleSize = 2;
// Whole-pixel enlargements offered for a strip without a double-size
// drawing; the toolkit picks the one for the screen's density.
constexpr int kLargestScale = 3;

// Returns a null image when the resource is missing or cannot be decoded. Only the transparent
// variant uses ARGB32, and in it a pixel that exactly matches the background colour becomes fully
// transparent.
QImage ImageOf(std::optional<std::span<const std::uint8_t>> data, ImageBackground background) {
  if (!data) return {};
  const auto decoded = DecodeBitmapResource(*data);
  if (!decoded) return {};
  const bool transparent = background == ImageBackground::kTransparent;
  QImage image(decoded->width, decoded->height,
               transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  for (int y = 0; y < decoded->height; ++y) {
    for (int x = 0; x < decoded->width; ++x) {
      const Colour colour = decoded->pixels[y * decoded->width + x];
      image.setPixelColor(x, y,
                          transparent && colour == platform::bitmap_format::kImageBackgroundColour
                              ? QColor(Qt::transparent)
                              : ToQColor(colour));
    }
  }
  return image;
}

// `image` enlarged `scale` times, each pixel a whole square, at that device
// pixel ratio.
QPixmap Enlarged(const QImage& image, int scale) {
  // FastTransformation turns each pixel into a scale×scale square, and the device pixel ratio
  // keeps the logical size unchanged.
  QPixmap pixmap = QPixmap::fromImage(
      image.scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation));
  pixmap.setDevicePixelRatio(scale);
  return pixmap;
}

}  // namespace

QImage ResourceImage(ResourceType type, std::uint16_t id, ImageBackground background) {
  return ImageOf(FindResource(type, id), background);
}

QImage DoubleSizeResourceImage(ResourceType type, std::uint16_t id, ImageBackground background) {
  QImage image = ImageOf(FindDoubleSizeImage(type, id), background);
  image.setDevicePixelRatio(kDoubleSize);
  return image;
}

std::vector<QIcon> ToolImages(std::uint16_t bitmapId, int count, int size) {
  const QImage strip =
      ResourceImage(ResourceType::kBitmap, bitmapId, ImageBackground::kTransparent);
  // The strip must hold every square side by side; for example, count 4 at size 16 needs a strip
  // at least 64×16.
  if (strip.isNull() || count <= 0 || size <= 0 || strip.width() < count * size ||
      strip.height() < size) {
    return {};
  }
  const QImage doubled =
      DoubleSizeResourceImage(ResourceType::kBitmap, bitmapId, ImageBackground::kTransparent);
  // A null drawing has zero width, so it fails this check; count 4 at size 16 needs at least
  // 128×32.
  const bool hasDoubled = doubled.width() >= 2 * count * size && doubled.height() >= 2 * size;
  std::vector<QIcon> images;
  for (int i = 0; i < count; ++i) {
    const QImage image = strip.copy(i * size, 0, size, size);
    QIcon icon(QPixmap::fromImage(image));
    if (hasDoubled) {
      // Square i starts at x = 2·i·size in the doubled strip, so i 1 at size 16 starts at x 32 and
      // is 32 wide.
      QPixmap pixmap = QPixmap::fromImage(doubled.copy(2 * i * size, 0, 2 * size, 2 * size));
      pixmap.setDevicePixelRatio(kDoubleSize);
      icon.addPixmap(pixmap);
    } else {
      for (int scale = 2; scale <= kLargestScale; ++scale) icon.addPixmap(Enlarged(image, scale));
    }
    images.push_back(icon);
  }
  return images;
}

QIcon ResourceIcon(std::uint16_t id) {
  const QImage image = ResourceImage(ResourceType::kIcon, id, ImageBackground::kTransparent);
  if (image.isNull()) return {};
  QIcon icon(QPixmap::fromImage(image));
  const QImage doubled =
      DoubleSizeResourceImage(ResourceType::kIcon, id, ImageBackground::kTransparent);
  if (!doubled.isNull()) icon.addPixmap(QPixmap::fromImage(doubled));
  return icon;
}

}  // namespace velmora::platform
