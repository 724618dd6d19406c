// The sprite information catalogue as data. Entries are tried in order: the
// first whose picture number is the sprite's (a Varkhal TC entry only while
// the TC descriptions are on) gives the title and notes. A title with "%s"
// takes its part from the entry's part table: the first row whose key holds
// for the sprite (and whose sector test holds for the sprite's sector).
#include "editors/SpriteCatalogue.h"

namespace tamsorix {

// The first placeholder takes the seconds and the second the raw hitag, the order in which both
// DoorCloseText and ChoosePart pass them: hitag 160 gives "Door auto closes in 5 seconds (hitag
// 160)". It stands outside the unnamed namespace, and the header's extern declaration gives it
// external linkage, which a const array would otherwise lack.
const char DoorCloseFormat[] = "Door auto closes in %i seconds (hitag %i)";

namespace {

// Varkhal TC parts, chosen by the sprite's palette.
constexpr PartRow PurchaseParts[] = {
    Pal(10, "Assault rifle"),    Pal(11, "Shells"),    Pal(12, "Grenades"),
    Pal(13, "Lascannon"),        Pal(14, "Battery"),   Pal(15, "Clip"),
    Pal(16, "Flamethrower"),     Pal(17, "Pipebombs"), Pal(18, "Armour"),
    OtherPal("Invalid palette"),
};
// Each text brings its own " - " because the title "People (489)%s" has no separator, unlike the
// other formats here. Pal 14 gives "People (489) - Operative (pistol)". OtherPal has to stay last:
// it holds for any palette, so a row below it would never be reached.
constexpr PartRow PeopleParts[] = {
    Pal(9, " - Operative (flame thrower)"),
    Pal(10, " - Personnel acquistion target"),
    Pal(13, " - Operative (assault rifle)"),
    Pal(14, " - Operative (pistol)"),
    OtherPal(" - Civilian"),
};
// Serves picture 1680. Only pal 14 is told apart; pal 0, 13 and the rest take the OtherPal row.
constexpr PartRow PistolParts[] = {
    Pal(14, "Operative (pistol)"),
    OtherPal("Non-uniformed (pistol)"),
};
// Serves picture 1715. The Pal rows exclude one another, so only the last place of OtherPal
// matters. Pal 14, which PistolParts names, has no row here and gives "Non-uniformed (assault
// rifle)".
constexpr PartRow RifleParts[] = {
    Pal(13, "Operative (assault rifle)"),
    Pal(9, "Operative (flame thrower)"),
    OtherPal("Non-uniformed (assault rifle)"),
};
// PalSurface carries no text: for pal 2 ChoosePart turns to the PanelSurface rows and needs a
// valid sector, so a sprite without one reads "Panel (487) - No information". The damage texts
// begin with a newline, which puts them below the picture's name, while the other parts continue
// its line.
constexpr PartRow PanelParts[] = {
    PalSurface(2),
    Pal(0, "\nWall damaging"),
    Pal(10, "Ladder"),
    Pal(11, "Blue flag*"),
    Pal(12, "Damagable wall panel"),
    Pal(13, "Red flag*"),
    Pal(14, "Blue team*"),
    Pal(15, "Red team*"),
    OtherPal("Invalid palette"),
};
// Pal 0 has no row, so a sprite left at that palette reads "Glass (3400) - Invalid palette".
constexpr PartRow GlassParts[] = {
    Pal(2, "Sugar glass"),
    Pal(10, "Glass (normal reflection)"),
    Pal(11, "Glass (strong reflection)"),
    OtherPal("Invalid palette"),
};

// Surface texts of a damaging panel (487, pal 2), from the sector it stands in;
// the first row that holds is taken.
constexpr SurfaceRow PanelSurface[] = {
    {SurfaceTest::BothSloped, "\nSurface damaging - warning: do not use on gradient"},
    {SurfaceTest::AtFlatCeiling, "\nCeiling surface damaging"},
    {SurfaceTest::AtFlatFloor, "\nFloor surface damaging"},
    {SurfaceTest::NeitherSloped, "\nSurface damaging - warning: appears to far from surface"},
    {SurfaceTest::Otherwise, "\nSurface damaging - warning: on a gradient or to far from surface"},
};

// Notes of the Varkhal TC entries.
constexpr const char PurchaseNotes[] =
    " pal 10 - Assault rifle\r\n"
    " pal 11 - Shells\r\n"
    " pal 12 - Grenades\r\n"
    " pal 13 - Lascannon\r\n"
    " pal 14 - Battery\r\n"
    " pal 15 - Clip\r\n"
    " pal 16 - Flamethrower\r\n"
    " pal 17 - Pipebombs\r\n"
    " pal 18 - Armour";
// Written out by hand beside PeopleParts, with nothing deriving one from the other, so a palette
// added or moved there has to be repeated here.
constexpr const char PeopleNotes[] =
    " pal 9  - Operative (flame thrower)\r\n"
    " pal 10 - Personnel acquisition target\r\n"
    " pal 13 - Operative (assault rifle)\r\n"
    " pal 14 - Operative (pistol)\r\n"
    " other  - Civilian";
// Shown whole whatever the sprite's palette is; the palette changes the title alone.
constexpr const char PistolNotes[] =
    " pal 14 - Operative (pistol)\r\n"
    " other  - Non-uniformed operative\r\n"
    "\nnote: un-uniformed operatives carry pistols and do not drop ammunition and weaponry";
// The adjacent literals join into one string, so the trailing space after "access" is what parts
// it from "cards".
constexpr const char RifleNotes[] =
    " pal 13 - Operative (assault rifle)\r\n"
    " pal 9 - Operative (flame thrower)\r\n"
    " other  - Non-uniformed operative\r\n"
    "\nnote: un-uniformed operatives carry assault rifles and do not drop ammunition, weaponry and access "
    "cards.\n\rUniformed operatives carry access cards.";
// The asterisks tie palettes 11, 13, 14 and 15 to the footnote, and the texts in PanelParts carry
// the same mark. Pal 2 has one line here although its title has five wordings, chosen by the
// sector.
constexpr const char PanelNotes[] =
    " pal 0  - Wall damaging - damaged by area of effect weapons\r\n"
    " pal 2  - Surface damaging (floor and ceiling) - damaged by area of effect weapons\r\n"
    " pal 10 - Ladder\r\n"
    " pal 11 - Blue flag*\r\n"
    " pal 12 - Damagable wall panel\r\n"
    " pal 13 - Red flag*\r\n"
    " pal 14 - Blue team*\r\n"
    " pal 15 - Red team*\r\n"
    "\r\n"
    "(*) These are used for capture the flag maps.";
// Lists just the palettes with a row of their own in GlassParts; the title reports the others as
// invalid.
constexpr const char GlassNotes[] =
    " pal 2  - Sugar glass\r\n"
    " pal 10 - Glass (normal reflection)\r\n"
    " pal 11 - Glass (strong reflection)";

// Parts chosen by the sprite's lotag.
constexpr PartRow PlayerStartParts[] = {
    Lotag(0, "Dukematch"),
    OtherLotag("Co-operative"),
};
constexpr const char PlayerStartNotes[] =
    "lotag 1 - co-operative\r\n"
    "other   - dukematch";

// Sector effector parts, by the sprite's lotag and the sector it stands in;
// where a lotag has several rows the first that holds is taken.
constexpr PartRow SectorEffectorParts[] = {
    Lotag(0, "Rotating sector"),
    Lotag(1, "Pivot point for SE 0"),
    Lotag(2, "Earthquake"),
    Lotag(3, "Random lights after shot out"),
    Lotag(4, "Random lights"),
    Lotag(6, "Train"),
    LotagInSector(7, 1, "Water transport - above surface"),
    LotagInSector(7, 2, "Water transport - below surface"),
    LotagOtherwise(7, "Transport"),
    Lotag(8, "Up open door lights"),
    Lotag(9, "Down open door lights"),
    DoorClose(10, DoorCloseFormat),
    LotagInSector(11, 23, "Rotate sector door"),
    LotagOtherwise(11, "Rotate sector door - needs ST 23"),
    Lotag(12, "Light switch"),
    Lotag(13, "C-9 explosion"),
    Lotag(14, "Train car"),
    LotagInSector(15, 25, "Sliding door"),
    LotagOtherwise(15, "Sliding door - needs ST 25"),
    Lotag(16, "Rotate reactor sector"),
    LotagInSector(17, 15, 0, "Elevator transport - bottom floor"),
    LotagInSector(17, 15, 1, "Elevator transport - top floor"),
    LotagInSector(17, 15, "Elevator transport - unknown hitag"),
    LotagOtherwise(17, "Elevator transport - needs ST 15"),
    Lotag(19, "Shot touchplate ceiling down"),
    LotagInSector(20, 27, "Bridge"),
    LotagOtherwise(20, "Bridge - needs ST 27"),
    LotagInSector(21, 28, "Drop floor"),
    LotagOtherwise(21, "Drop floor - needs ST 28"),
    LotagInSector(22, 29, "Prong"),
    LotagOtherwise(22, "Prong - needs ST 29"),
    Lotag(24, "Convairbelt"),
    Lotag(25, "Engine"),
    Lotag(27, "Camera for playback"),
    Lotag(29, "Float sector"),
    LotagInSector(30, 31, "Two way train"),
    LotagOtherwise(30, "Two way train - needs ST 31"),
    Lotag(31, "Floor rise"),
    Lotag(32, "Ceiling lower"),
    Lotag(33, "Earthquakes debris"),
    Lotag(34, "Shooting sector"),
    OtherLotag("Unknown"),
};
// The numbers after ST are the sector lotags tested in SectorEffectorParts, and those after SHT
// the sector hitags tested for lotag 17. There the rows run from narrow to wide: in a sector with
// lotag 15, hitag 1 gives the top floor and hitag 4 falls to "unknown hitag", while a sector with
// another lotag reaches "needs ST 15". Lotag 5 has no row and is titled "Unknown".
constexpr const char SectorEffectorNotes[] =
    "Lotags\r\n"
    " 0  - Rotating sector\r\n"
    " 1  - Pivot point for SE 0\r\n"
    " 2  - Earthquake\r\n"
    " 3  - Random lights after shot out\r\n"
    " 4  - Random lights\r\n"
    " 6  - Train\r\n"
    " 7  - Transport (water with ST 1 and 2)\r\n"
    " 8  - Up open door lights\r\n"
    " 9  - Down open door lights\r\n"
    " 10 - Door auto close (hitag=delay)\r\n"
    " 11 - Rotate sector door (ST 23)\r\n"
    " 12 - Light switch\r\n"
    " 13 - C-9 explosion\r\n"
    " 14 - Train car\r\n"
    " 15 - Sliding door (ST 25)\r\n"
    " 16 - Rotate reactor sector\r\n"
    " 17 - Elevator transport (ST 15, SHT 1/0)\r\n"
    " 19 - Shot touchplate ceiling down\r\n"
    " 20 - Bridge (ST 27)\r\n"
    " 21 - Drop floor (ST 28)\r\n"
    " 22 - Prong (ST 29)\r\n"
    " 24 - Convairbelt\r\n"
    " 25 - Engine\r\n"
    " 27 - Camera for playback\r\n"
    " 29 - Float sector\r\n"
    " 30 - Two way train (ST 31)\r\n"
    " 31 - Floor rise\r\n"
    " 32 - Ceiling lower\r\n"
    " 33 - Earthquakes debris\r\n"
    " 34 - Shooting sector";

// Order matters where a picture number occurs twice, as 9 does: the Tc entry stands above the Game
// one, so it wins while TC descriptions are on and is skipped when they are off. Swapped, it would
// never be reached. The numbers inside the titles are typed, not filled from picnum, so both must
// be changed together. A title with "%s" needs a part table, since SpriteInformation uses a title
// without parts as it stands.
constexpr CatalogueEntry Entries[] = {
    // Varkhal TC, then the game's pictures among them.
    Tc(2200, "Purchase (2200) - %s", PurchaseParts, PurchaseNotes),
    Tc(23, "Credit Clip (23)"),
    Tc(489, "People (489)%s", PeopleParts, PeopleNotes),
    Tc(1680, "Delayed person (1680) - %s", PistolParts, PistolNotes),
    Tc(1715, "Delayed person (1715) - %s", RifleParts, RifleNotes),
    Tc(487, "Panel (487) - %s", PanelParts, PanelNotes),
    Tc(3400, "Glass (3400) - %s", GlassParts, GlassNotes),
    Tc(51, "Equipment acquisition target (51)"),
    Tc(52, "Sick bay (52)"),
    Game(130, "Access lock (130) - locked"),
    Game(131, "Access lock (131) - access"),
    Game(132, "Switch (132) - off (red)"),
    Game(133, "Switch (133) - on (green)"),
    Game(134, "Switch (134) - off (red)"),
    Game(135, "Switch (135) - on (green)"),
    Game(136, "Switch (136) - off (red)"),
    Game(137, "Switch (137) - on (green)"),
    Game(138, "Switch (138) - off (red)"),
    Game(139, "Switch (139) - on (green)"),
    Game(140, "Switch (140) - off (red)"),
    Game(141, "Switch (141) - on (green)"),
    Game(142, "End level (142)"),
    Game(146, "Multiple position switch (146) - position 4"),
    Game(147, "Multiple position switch (147) - position 1"),
    Game(148, "Multiple position switch (148) - position 2"),
    Game(149, "Multiple position switch (149) - position 3"),
    Game(162, "Switch (162) - off (red)"),
    Game(163, "Switch (163) - on (green)"),
    Game(164, "Switch (164) - off (red)"),
    Game(165, "Switch (165) - on (green)"),
    Game(166, "Switch (166) - off (red)"),
    Game(167, "Switch (167) - on (green)"),
    Game(168, "Switch (168) - off (red)"),
    Game(169, "Switch (169) - on (green)"),
    Game(170, "Access lock (170) - locked"),
    Game(171, "Access lock (171) - access"),
    Game(407, "Fan (407) - undamaged"),
    Game(411, "Fan (411) - broken"),
    Game(712, "Light switch (712) - switch is down"),
    Game(713, "Light switch (713) - switch is up"),
    Game(860, "Switch (860) - off (red)"),
    Game(861, "Switch (861) - on (green)"),
    Game(862, "Switch (862) - locked (red)"),
    Game(863, "Switch (863) - open (green)"),
    Game(864, "Switch (864) - off (red)"),
    Game(865, "Switch (865) - on (green)"),
    Game(901, "Ball (901)"),
    Game(902, "Que ball (902)"),
    Game(903, "Pocket (903)"),
    Game(908, "Tree (908)"),
    Game(910, "Tree (910)"),
    Game(911, "Cactai (911)"),
    Game(916, "Fire extinguisher (916)"),
    Game(939, "Damage cactai (939)"),
    Game(940, "Mine (940)"),
    Game(950, "Broken fire hydrant (950)"),
    Game(952, "Bullet hole (952)"),
    Game(981, "Fire hydrant (981)"),
    Game(994, "Pipe (994)"),
    Game(995, "Pipe (995)"),
    Game(996, "Pipe (996)"),
    Game(997, "Pipe (997) - broken version of 996"),
    Game(1005, "Pipe (1005) - broken version of 994"),
    Game(1260, "Pipe (1260) - broken version of 995"),
    Game(1111, "Switch (1111) - off/closed (normal)"),
    Game(1112, "Switch (1112) - on/open (depressed)"),
    Game(1122, "Switch (1122) - off (unlit)"),
    Game(1123, "Switch (1123) - on (lit)"),
    Game(1142, "Switch (1142) - off (unlit)"),
    Game(1143, "Switch (1143) - on (lit/iris open)"),
    Game(1113, "Vent (1113) - undamaged"),
    Game(1114, "Vent (1114) - damaged"),
    Game(595, "Vent (595) - undamaged"),
    Game(596, "Vent (596) - damaged"),
    Game(341, "Vent panel (341) - damaged"),
    Game(342, "Vent panel (342) - un damaged"),
    Game(343, "Vent panel (343) - slightly damaged"),
    Game(1222, "Mechanical claw (1222)"),
    Game(1232, "Garbage can (1232)"),
    Game(2566, "Tripbomb (2566) - already set"),
    Game(621, "Security camera (621)"),
    Game(499, "Security screen (499)"),
    Game(502, "Security screen (502)"),
    Tc(71, "Sign (71) - \"Flamethrower\""),
    Tc(72, "Sign (72) - \"M16\""),
    Tc(73, "Sign (73) - \"Grenades\""),
    Tc(74, "Sign (74) - \"Shells\""),
    Tc(75, "Sign (75) - \"Lascannon\""),
    Tc(76, "Sign (76) - \"Battery\""),
    Tc(77, "Sign (77) - \"Clip\""),
    Tc(78, "Sign (78) - \"Armour\""),
    Tc(79, "Sign (79) - \"Pipebombs\""),
    Game(1247, "C-9 canister (1247)"),
    Tc(1312, "Screen target (1312) - end of game"),
    Game(546, "Crack 1 (546)"),
    Game(547, "Crack 2 (547)"),
    Game(548, "Crack 3 (548)"),
    Game(549, "Crack 4 (549)"),
    Game(2, "Activator (2)"),
    Game(3, "Touchplate (3)"),
    Game(4, "Activator locked (4)"),
    Game(5, "Music and SFX (5)"),
    Game(6, "Locator (6)"),
    Game(7, "Cycler (7)"),
    Game(8, "Master switch (8)"),
    Tc(9, "Respawn (9) - Respawn doesn't seem to work with Varkhal TC"),
    Game(9, "Respawn (9)"),
    Game(10, "GP Speed (10)"),
    Game(1405, "A player start (1405) - %s", PlayerStartParts, PlayerStartNotes),
    Tc(55, "Persuadatron (55)",
       "Used for personnel acquisition missions with sprite 489 (human) of pal 10 and sprite 60 (drop zone)."),
    Tc(60, "Personnel acquisition drop zone (60)",
       "Used with blue lock, with sprite 55 (drop zone) of pal 10 and sprite 60 (drop zone)."),
    Game(1, "Sector effector (1) - %s", SectorEffectorParts, SectorEffectorNotes),
};

}  // namespace

// The span points into a constant array of static storage, so it stays valid for the whole run and
// copies nothing. Its length follows the array, so a new entry needs no count.
std::span<const CatalogueEntry> SpriteCatalogue() { return Entries; }
// PanelSurfaceText takes the first row that holds, so order decides. With both planes flat and the
// sprite at the floor, AtFlatFloor and NeitherSloped both hold, and the warning would hide the
// proper text if it came first. If the sprite's z equals both flat planes, the ceiling text wins.
// Otherwise matches everything, so it has to stay last.
std::span<const SurfaceRow> PanelSurfaceTexts() { return PanelSurface; }

}  // namespace tamsorix
