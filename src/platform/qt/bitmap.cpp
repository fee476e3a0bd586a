/*
 * Loads bitmap resources together with an optional double-size drawing and paints them onto
 * surfaces. The double-size drawing is chosen on dense surfaces, and the widget showing the
 * surface is then asked to repaint.
 */
#include <QPainter>

#include <algorithm>
#include <utility>

#include "platform/qt/resource_images.h"
#include "platform/qt/surface_objects.h"

namespace velmora::platform {

Bitmap* LoadBitmap(std::uint16_t id) {
  QImage image = ResourceImage(ResourceType::kBitmap, id, ImageBackground::kKept);
  if (image.isNull()) return nullptr;
  QImage doubled = DoubleSizeResourceImage(ResourceType::kBitmap, id, ImageBackground::kKept);
  // The double-size drawing is kept only if its size in logical pixels equals the normal image's;
  // otherwise only the normal image is used.
  if (doubled.deviceIndependentSize() != QSizeF(image.size())) doubled = QImage();
  return new Bitmap{std::move(image), std::move(doubled)};
}

void DeleteBitmap(Bitmap* bitmap) { delete bitmap; }

Size BitmapSize(Bitmap* bitmap) {
  return bitmap == nullptr ? Size{} : Size{bitmap->image.width(), bitmap->image.height()};
}

void DrawBitmap(Surface* surface, Bitmap* bitmap, std::int32_t x, std::int32_t y, Size size) {
  if (bitmap == nullptr || size.width <= 0 || size.height <= 0) return;
  // A surface of two or more device pixels to the logical pixel draws the
  // double-size drawing; the source is counted in the drawing's own pixels.
  const bool dense = surface->image.devicePixelRatio() >= 2 && !bitmap->doubled.isNull();
  const QImage& drawing = dense ? bitmap->doubled : bitmap->image;
  const qreal scale = drawing.devicePixelRatio();
  // Example: a 20x10 request of a 16x16 bitmap drawn from a drawing of ratio 2 takes a 32x20
  // source, so the request is clipped to the image.
  const QRectF source(0, 0, scale * std::min(size.width, bitmap->image.width()),
                      scale * std::min(size.height, bitmap->image.height()));
  QPainter painter(&surface->image);
  painter.drawImage(QRectF(x, y, size.width, size.height), drawing, source);
  painter.end();
  if (surface->shownIn) surface->shownIn->update();
}

}  // namespace velmora::platform
