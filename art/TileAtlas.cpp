#include "art/TileAtlas.h"

#include <algorithm>

namespace tamsorix {
namespace {

constexpr int Gap = 1;
constexpr int ShelfStep = 8;

int ShelfHeightFor(int height) { return (height + Gap + ShelfStep - 1) / ShelfStep * ShelfStep; }

}  // namespace

AtlasPacker::AtlasPacker(int side) : side_(std::max(side, 2)) {}

AtlasPlace AtlasPacker::Place(int width, int height) {
  if (width < 1 || height < 1 || width >= side_ || height >= side_) return {};
  const int shelfHeight = std::min(ShelfHeightFor(height), side_);
  const int footprint = width + Gap;
  // The first shelf of this height with room left.
  for (Shelf& s : shelves_)
    if (s.height == shelfHeight && s.used + footprint <= side_) {
      const AtlasPlace at{s.page, s.used, s.y, width, height};
      s.used += footprint;
      return at;
    }
  // Else a new shelf, on the first page with room below its shelves.
  int page = 0;
  while (page < Pages() && pageTops_[static_cast<std::size_t>(page)] + shelfHeight > side_) ++page;
  if (page == Pages()) pageTops_.push_back(0);
  int& top = pageTops_[static_cast<std::size_t>(page)];
  shelves_.push_back({page, top, shelfHeight, footprint});
  top += shelfHeight;
  return {page, 0, shelves_.back().y, width, height};
}

void AtlasPacker::Clear() {
  shelves_.clear();
  pageTops_.clear();
}

}  // namespace tamsorix
