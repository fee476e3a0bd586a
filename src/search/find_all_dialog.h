// Find All: every hit of the SearchPattern in one list (template 120), from
// which Return or a tap shows a hit in the main window exactly as a search
// shows it, so that Search Again goes on from there. Escape closes it.
#pragma once

#include <cstdint>

#include "platform/messages.h"
#include "platform/window_handle.h"
#include "search/find_all_list.h"
#include "search/found_hits.h"

namespace velmora::search {

// Gathers every hit of the SearchPattern into `found`. False for an empty
// pattern, for lack of memory, and for no hit, which shows "Not Found!"
// owned by `owner`.
bool GatherHits(platform::WindowHandle owner, FoundHits* found);

// Runs the list of `found` (one hit or more) modally over `owner`. Returns
// whether a hit was chosen and shown in the main window.
bool RunFindAllList(platform::WindowHandle owner, FoundHits found);

// The Find All command: the list of the SearchPattern's hits over `owner`;
// with no pattern stored yet, the search dialog, to type one.
void FindAll(platform::WindowHandle owner);

// The dialog procedure.
std::intptr_t FindAllDialogProc(platform::WindowHandle dialog, std::uint32_t message,
                                platform::WParam wParam, platform::LParam lParam);

// The list of the dialog running now (or of the last one).
const FindAllList& FindAllListState();

}  // namespace velmora::search
