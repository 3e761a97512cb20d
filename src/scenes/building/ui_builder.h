#pragma once
// Builds scene objects from screen layouts: a UiRect on every element, and
// per kind an Image, Text, Button, Slider or TouchSurface. Every element with
// a name is indexed by it (names are unique: automation finds controls by
// name); an unnamed one inside a named one is called after it and its child
// index ("play.0.0" is the icon on the play button's plate). Every element
// with a paint group is listed in it, in build order.
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "scenes/content/picture_content.h"
#include "scenes/content/ui_content.h"

namespace snipnet {

// A click target and the ids it answers to; a button naming another id is a
// layout fault, refused at start-up rather than a press that does nothing.
struct UiAction {
  UiAction() = default;
  template <class F>
  UiAction(F f, int lowest = std::numeric_limits<int>::min(), int highest = std::numeric_limits<int>::max())
      : run(std::move(f)), lowestId(lowest), highestId(highest) {}
  std::function<void(int)> run;
  int lowestId = std::numeric_limits<int>::min();
  int highestId = std::numeric_limits<int>::max();
};
// Click targets by name ("MenuButtons", ...), each taking the button's id.
using UiActions = std::map<std::string, UiAction>;
// Placeholder values ("k" -> "3") filled into names, texts and click ids.
using UiSubstitutions = std::map<std::string, std::string>;

class UiIndex {
 public:
  void Add(GameObject& object, const std::string& origin);  // throws on a repeated name
  GameObject* Find(const std::string& name) const;
  // The named element; `neededBy` says who needs it, for the start-up message.
  GameObject& Get(const std::string& name, const std::string& neededBy) const;
  template <class T>
  T& GetComponent(const std::string& name, const std::string& neededBy) const;
  void AddToGroup(PaintGroup group, GameObject& object) { groups_[group].push_back(&object); }
  const std::vector<GameObject*>& Group(PaintGroup group) const;
  const std::map<std::string, GameObject*>& all() const { return byName_; }

 private:
  [[noreturn]] static void Missing(const std::string& what, const std::string& neededBy);
  std::map<std::string, GameObject*> byName_;
  std::map<PaintGroup, std::vector<GameObject*>> groups_;
};

class UiBuilder {
 public:
  UiBuilder(Engine& engine, const PictureSet& pictures, const UiActions& actions, UiIndex& index)
      : engine_(engine), pictures_(pictures), actions_(actions), index_(index) {}

  // Builds the element and its children under `parent`. `sold` says whether
  // the element belongs to a theme sold in the market (for onlyWhen "locked").
  GameObject& Build(const UiElementSpec& spec, GameObject& parent, const UiSubstitutions& subs = {},
                    bool sold = false);

 private:
  std::unique_ptr<GameObject> Make(const UiElementSpec& spec, const std::string& name, const UiSubstitutions& subs,
                                   bool sold, std::vector<std::pair<GameObject*, const UiElementSpec*>>& made);
  void Bind(Button& button, const UiElementSpec& spec, const UiSubstitutions& subs) const;
  Engine& engine_;
  const PictureSet& pictures_;
  const UiActions& actions_;
  UiIndex& index_;
};

// "{k}" and the like replaced by their values.
std::string Substitute(const std::string& text, const UiSubstitutions& subs);

template <class T>
T& UiIndex::GetComponent(const std::string& name, const std::string& neededBy) const {
  GameObject& o = Get(name, neededBy);
  if (auto* c = o.Get<T>()) return *c;
  Missing("the element \"" + name + "\" is not of the kind it needs", neededBy);
}

}  // namespace snipnet
