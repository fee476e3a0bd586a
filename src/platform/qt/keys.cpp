/*
 * Turns Qt key codes into the program's virtual-key codes and keyboard modifiers into accelerator
 * bits, and answers whether Shift or Control is held. It does this by looking the key up in a
 * fixed table and then by a few arithmetic ranges.
 */
#include "platform/qt/keys.h"

#include <QGuiApplication>

#include <array>
#include <utility>

#include "platform/menu.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace velmora::platform {
namespace {

constexpr std::uint32_t kVkTab = 0x09;
constexpr std::uint32_t kVkDelete = 0x2E;
constexpr std::uint32_t kVkLetterA = 0x41;  // 'A' to 'Z' follow
constexpr int kFunctionKeys = 12;

// Some Qt keys share one virtual key: Return and Enter both give VK_RETURN, and Plus and Equal
// both give VK_OEM_PLUS.
constexpr std::array<std::pair<int, std::uint32_t>, 18> kNamedKeys{{
    {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Tab, kVkTab},
    {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Delete, kVkDelete},
    {Qt::Key_Plus, VK_OEM_PLUS},
    {Qt::Key_Equal, VK_OEM_PLUS},
    {Qt::Key_Minus, VK_OEM_MINUS},
}};

}  // namespace

// The table is searched before the ranges. F1 to F12, digits and letters are then mapped by their
// offset from the first of each range; for example Qt::Key_F3 gives kVkF1 + 2 and Qt::Key_C gives
// kVkLetterA + 2. Any other key gives 0.
std::uint32_t VirtualKeyOf(int key) {
  for (const auto& [qtKey, virtualKey] : kNamedKeys) {
    if (qtKey == key) return virtualKey;
  }
  if (key >= Qt::Key_F1 && key < Qt::Key_F1 + kFunctionKeys) {
    return kVkF1 + static_cast<std::uint32_t>(key - Qt::Key_F1);
  }
  if (key >= Qt::Key_0 && key <= Qt::Key_9) {
    return VK_DIGIT_0 + static_cast<std::uint32_t>(key - Qt::Key_0);
  }
  if (key >= Qt::Key_A && key <= Qt::Key_Z) {
    return kVkLetterA + static_cast<std::uint32_t>(key - Qt::Key_A);
  }
  return 0;
}

// This reads the application's current modifier state, so it answers only for VK_SHIFT and
// VK_CONTROL and returns false for every other key.
bool IsKeyHeld(std::uint32_t virtualKey) {
  const Qt::KeyboardModifiers held = QGuiApplication::keyboardModifiers();
  if (virtualKey == VK_SHIFT) return held.testFlag(Qt::ShiftModifier);
  if (virtualKey == VK_CONTROL) return held.testFlag(Qt::ControlModifier);
  return false;
}

// Control, Alt and Shift are combined into one value, so Ctrl+Shift gives kAccelControl |
// kAccelShift; any other modifier is ignored.
std::uint8_t AcceleratorModifiers(Qt::KeyboardModifiers modifiers) {
  std::uint8_t bits = 0;
  if (modifiers.testFlag(Qt::ControlModifier)) bits |= kAccelControl;
  if (modifiers.testFlag(Qt::AltModifier)) bits |= kAccelAlt;
  if (modifiers.testFlag(Qt::ShiftModifier)) bits |= kAccelShift;
  return bits;
}

}  // namespace velmora::platform
