/*
 * Looks up a resource's bytes by type and number. While an override table is set, only that table
 * is searched. Otherwise each table from AllResourceTables is searched in order, and the first
 * match wins.
 */
#include "platform/resources.h"

#include "resources/all_resources.h"
#include "resources/ui_resources.h"

namespace velmora::platform {
namespace {

// Empty until SetResourceOverride sets it; passing nullopt brings back the built-in tables.
std::optional<std::span<const ResourceEntry>> override_table;

// This is a linear scan: if two entries share a type and number, the earlier one wins. The result
// is a span over the entry's bytes.
std::optional<std::span<const std::uint8_t>> FindIn(std::span<const ResourceEntry> table,
                                                    ResourceType type, std::uint16_t id) {
  for (const ResourceEntry& entry : table) {
    if (entry.type == type && entry.id == id) {
      return std::span<const std::uint8_t>(entry.data, entry.size);
    }
  }
  return std::nullopt;
}

}  // namespace

void SetResourceOverride(std::optional<std::span<const ResourceEntry>> table) {
  override_table = table;
}

std::optional<std::span<const std::uint8_t>> FindResource(ResourceType type, std::uint16_t id) {
  if (override_table) return FindIn(*override_table, type, id);
  for (std::span<const ResourceEntry> table : resources::AllResourceTables()) {
    if (auto found = FindIn(table, type, id)) return found;
  }
  return std::nullopt;
}

std::optional<std::span<const std::uint8_t>> FindDoubleSizeImage(ResourceType type,
                                                                 std::uint16_t id) {
  // While an override is set, no double-size image is found, even for a number the override lacks.
  if (override_table) return std::nullopt;
  return FindIn(resources::DoubleSizeImageResources(), type, id);
}

}  // namespace velmora::platform
