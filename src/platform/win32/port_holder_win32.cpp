#include "platform/port_holder.h"

namespace platform {

// FIXME: the system's UDP table (GetExtendedUdpTable) names the owning process; until it is
// read, the message about a held port goes without the holder's name.
PortHolder FindUdpPortHolder(std::uint16_t) { return {}; }

}  // namespace platform
