// Bitmap and icon resources as toolkit images: the class icon, static
// pictures in dialogs, the images of tool buttons and the bitmaps views draw.
#pragma once

#include <QIcon>
#include <QImage>

#include <cstdint>
#include <vector>

#include "platform/resources.h"

namespace velmora::platform {

// What the resource's background colour becomes.
enum class ImageBackground { kKept, kTransparent };

// Resource `id` of `type` (a bitmap or the icon) as an image; a null image
// when the program has no such resource or it is no bitmap.
QImage ResourceImage(ResourceType type, std::uint16_t id, ImageBackground background);

// The drawing of resource `id` at twice its size (FindDoubleSizeImage), with a
// device pixel ratio of 2 so that it covers the same logical pixels as
// ResourceImage; a null image when it has none.
QImage DoubleSizeResourceImage(ResourceType type, std::uint16_t id, ImageBackground background);

// `count` square images of `size` pixels, side by side in bitmap resource
// `bitmapId`, the background showing the bar behind. Dense screens get the
// double-size drawing, or when there is none each pixel enlarged to a whole
// square, so the images stay sharp. Empty when the bitmap is missing or too
// small.
std::vector<QIcon> ToolImages(std::uint16_t bitmapId, int count, int size);

// The icon resource `id` with its double-size drawing for dense screens; a
// null icon when there is no such resource.
QIcon ResourceIcon(std::uint16_t id);

}  // namespace velmora::platform
