/*
 * Turns a sector's lotag into a type name and a line of text for the wall and sector editor.
 * DescribeSectorType starts the chain: CurrentSectorTypeLine checks the selection and fetches the
 * lotag, SectorTypeName looks it up, and the name is set into the line. Nothing is cached, so
 * another call is needed after the selection or the lotag changes.
 */
#include "editors/SectorTypes.h"

#include <cstddef>

#include "editors/TextFill.h"
#include "platform/Dialog.h"
#include "resources/WallSectorEditorTemplate.h"

namespace tamsorix {
namespace {

struct SectorType {
  std::int16_t lotag;
  const char* name;
};

// Sector types by lotag; exact values are tested before the sound range.
constexpr SectorType SectorTypes[] = {
    {0, "Normal"},
    {1, "Water - above surface"},
    {2, "Water - below surface"},
    {9, "Sliding Star Trek door"},
    {15, "Elevator transport"},
    {16, "Elevator platform down"},
    {17, "Elevator platform up"},
    {18, "Elevator down"},
    {19, "Elevator up"},
    {20, "Ceiling door"},
    {21, "Floor door"},
    {22, "Split door"},
    {23, "Swinging door"},
    {25, "Sliding door"},
    {26, "Split Star Trek door"},
    {27, "Bridge"},
    {28, "Drop floor"},
    {29, "Teeth floor"},
    {30, "Rotating and rising bridge"},
    {31, "Two way train"},
    {32767, "Secret room"},
    {-1, "End level"},  // 65535 in the map
};

// Lotags 10000 to 32766 play sound (lotag - 10000) once.
constexpr std::int16_t FirstSoundLotag = 10000;
// Inclusive, and one short of 32767, which has a row of its own; sound numbers therefore run from
// 0 to 22766.
constexpr std::int16_t LastSoundLotag = 32766;
constexpr const char SoundTypeName[] = "Plays sound %i once";

constexpr const char UnknownTypeName[] = "Unknown";
constexpr const char SectorTypeLineFormat[] = "Sector type - %s";

}  // namespace

// Lotag 10005 has no row and falls in the sound range, giving "Plays sound 5 once"; lotag 3 is in
// neither and gives "Unknown".
std::string SectorTypeName(std::int16_t lotag) {
  for (const SectorType& type : SectorTypes)
    if (type.lotag == lotag) return type.name;
  if (lotag >= FirstSoundLotag && lotag <= LastSoundLotag)
    return FillText(SoundTypeName, {std::to_string(lotag - FirstSoundLotag)});
  return UnknownTypeName;
}

std::string SectorTypeLine(std::int16_t lotag) { return FillText(SectorTypeLineFormat, {SectorTypeName(lotag)}); }

std::string CurrentSectorTypeLine(const MapState& map) {
  const std::int32_t s = map.CurrentSector;
  // Must come before the indexing below, where a negative selection would turn into a huge size_t.
  if (s < 0 || s >= MaxSectors) return FillText(SectorTypeLineFormat, {UnknownTypeName});
  return SectorTypeLine(map.document.sectors[static_cast<std::size_t>(s)].lotag);
}

void DescribeSectorType(Dialog& dialog, const MapState& map) {
  dialog.SetDlgItemText(WsSectorTypeLine, CurrentSectorTypeLine(map));
  dialog.SetDlgItemText(WsSectorTypeLegend, SectorTypeLegend);
}

}  // namespace tamsorix
