#pragma once
// Help requests: the help file name, the commands and the help tables that
// dialogs hand over (pairs of control id and help context id).
#include <cstdint>
#include <span>

namespace tamsorix {

inline constexpr const char* HelpFileName = "tamsorix.hlp";

enum class HelpCommand : int { Context = 1, Quit = 2, Contents = 3, ContextMenu = 10, WmHelp = 12 };

struct HelpPair {
  std::int32_t control;
  std::int32_t context;
};
// A table ends with the pair (0, 0).
using HelpTable = std::span<const HelpPair>;

// The help context id of `control` in `table`, 0 when it has none.
inline std::int32_t HelpContextFor(HelpTable table, int control) {
  for (const HelpPair& p : table) {
    if (p.control == 0 && p.context == 0) break;
    if (p.control == control) return p.context;
  }
  return 0;
}

}  // namespace tamsorix
