#pragma once
// The pictures of the game, drawn at start-up from content/pictures.json.
#include <map>
#include <string>
#include <vector>

#include "platform/ui.h"
#include "scenes/content/content_reader.h"
#include "scenes/generators/picture_recipes.h"

namespace snipnet {

class PictureSet {
 public:
  void Add(PicturePtr picture);
  bool Has(const std::string& name) const { return pictures_.count(name) != 0; }
  // The named picture; `origin` ("content file F: entry") names who asked, for the start-up message.
  PicturePtr Get(const std::string& name, const std::string& origin) const;
  PicturePtr Find(const std::string& name) const;  // null when absent
  size_t size() const { return pictures_.size(); }

 private:
  std::map<std::string, PicturePtr> pictures_;
};

PictureRecipe ParsePictureRecipe(const ContentEntry& entry, const std::string& name);
// Every recipe of the file, read and checked but not yet drawn.
std::vector<PictureRecipe> ReadPictureRecipes(const std::string& path);
// Draws a recipe into the set.
void AddPicture(PictureSet& set, const PictureRecipe& recipe);
// Reads every recipe of the file and draws it.
PictureSet LoadPictures(const std::string& path);

}  // namespace snipnet
