// What the Find All list writes in its caption and rows.
#pragma once

#include <string_view>

namespace velmora::resources {

inline constexpr std::u16string_view kCaptionFindAll = u"Find All";
// The caption once the hits are counted: the caption, this, the total.
inline constexpr std::u16string_view kFindAllCaptionJoin = u": ";
// The total: the count, then one of these.
inline constexpr std::u16string_view kHitsWord = u" hits";
inline constexpr std::u16string_view kOneHitWord = u" hit";

}  // namespace velmora::resources
