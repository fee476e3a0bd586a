// The search dialog (template 115): a label, the edit box, the keyboard
// picture and the All button. OK turns the box's text into the SearchPattern
// and searches the book: a hit (or an empty pattern) closes the dialog, no
// hit leaves it open with its text selected. All stores the pattern as OK
// does and, when the book holds it, closes the dialog and opens the list of
// every hit (Find All) instead of showing the next one. Cancel leaves the
// SearchPattern as it was.
#pragma once

#include <cstdint>

#include "platform/messages.h"
#include "platform/window_handle.h"

namespace velmora::search {

// The dialog procedure; WM_INITDIALOG carries nothing.
std::intptr_t SearchDialogProc(platform::WindowHandle dialog, std::uint32_t message,
                               platform::WParam wParam, platform::LParam lParam);

// What the dialog ends with when All found hits to list.
inline constexpr std::intptr_t kSearchListsHits = 3;

// Runs the dialog modally over `owner` (the main window), then the list
// after All; its result (IDOK, IDCANCEL, kSearchListsHits, or -1 when it
// could not be shown) tells nothing more.
std::intptr_t RunSearchDialog(platform::WindowHandle owner);

}  // namespace velmora::search
