// The desktop part linked into the program (tests, tools): no module to open.

#include "engine/app/desktop.h"

namespace eng {

const DesktopEntry* desktopEntry(std::string*) {
  return qm_desktop_entry();
}

}  // namespace eng
