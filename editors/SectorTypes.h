#pragma once
// What a sector's lotag makes of it in the game (its sector type): the name
// of each type, the line the wall and sector editor shows for the current
// sector, and the fixed block listing the types beside it.
#include <cstdint>
#include <string>

#include "map/MapDocument.h"

namespace tamsorix {

class Dialog;

// The block of sector types shown beside the type line.
inline constexpr char SectorTypeLegend[] =
    " 1   - Water - above surface\r\n"
    " 2   - Water - below surface\r\n"
    " 9   - Sliding Star Trek door\r\n"
    " 15  - Elevator transport (SE 17)\r\n"
    " 16  - Elevator platform down\r\n"
    " 17  - Elevator platform up\r\n"
    " 18  - Elevator down\r\n"
    " 19  - Elevator up\r\n"
    " 20  - Ceiling door\r\n"
    " 21  - Floor door\r\n"
    " 22  - Split door\r\n"
    " 23  - Swinging door\r\n"
    " 25  - Sliding door\r\n"
    " 26  - Split Star Trek door\r\n"
    " 27  - Bridge (SE 21)\r\n"
    " 28  - Drop floor (SE 21)\r\n"
    " 29  - Teeth door (SE 22)\r\n"
    " 30  - Rotating and rising bridge\r\n"
    " 31  - Two way train\r\n"
    " 10000+S - Plays sound S once\r\n"
    " 32767     - Secret room\r\n"
    " 65535     - End level";

// The name of the sector type for a lotag read as a signed 16-bit number.
std::string SectorTypeName(std::int16_t lotag);

// "Sector type - %s" filled with the type's name.
std::string SectorTypeLine(std::int16_t lotag);

// The type line for sector `CurrentSector` of the map, from the lotag stored
// there (a selection past the count still names a record of the table). A
// selection outside the table reads nothing and names the type "Unknown".
std::string CurrentSectorTypeLine(const MapState& map);

// Fills the type line and the block of types of the wall and sector editor
// for the current sector.
void DescribeSectorType(Dialog& dialog, const MapState& map);

}  // namespace tamsorix
