#pragma once
// Where pictures lie on texture pages: square pages of side x side texels,
// filled shelf by shelf. A shelf is a strip across a page as high as the
// pictures it holds (their height plus one texel, rounded up to a step of
// 8), so pictures of like heights share one; each picture keeps one texel
// clear to its right and below it (inside the page), so no two touch. A
// page is added when no shelf and no page has room.
//
// Typical use (the tile window's textures):
//   AtlasPacker packer(2048);
//   const AtlasPlace at = packer.Place(64, 48);  // at.page, at.x, at.y
//   ...make page at.page's texture when it is new, copy the texels there...
#include <vector>

namespace tamsorix {

inline constexpr int DefaultAtlasSide = 2048;

struct AtlasPlace {
  int page = -1;  // -1: no place
  int x = 0, y = 0, width = 0, height = 0;

  bool Placed() const { return page >= 0; }
};

class AtlasPacker {
 public:
  explicit AtlasPacker(int side = DefaultAtlasSide);

  // A place for width x height texels, each side at least 1 and less than
  // Side(); no place (page -1) for a size outside that.
  AtlasPlace Place(int width, int height);
  // Every place given back: the next one starts at the top left of page 0.
  void Clear();

  int Side() const { return side_; }
  // How many pages the places given so far lie on.
  int Pages() const { return static_cast<int>(pageTops_.size()); }

 private:
  struct Shelf {
    int page, y, height, used;
  };
  int side_;
  std::vector<Shelf> shelves_;
  std::vector<int> pageTops_;  // per page: where its next shelf starts
};

}  // namespace tamsorix
