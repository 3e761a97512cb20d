#pragma once
// Fills the tables through which the subsystems reach the game controller
// (and the theme applier reaches the swipe). Every entry asks its target when
// it is used, so once that target has gone the entry does nothing or reads 0.
#include "platform/object.h"

namespace snipnet {

class AdvertReports;
class Cut;
class Menu;
class MusicLevel;
class TeachReports;
class ThemeRepaint;
class Wallet;

void FillMusicLevel(MusicLevel& table, Ref<Menu> menu);
void FillTeachReports(TeachReports& table, Ref<Menu> menu);
void FillAdvertReports(AdvertReports& table, Ref<Menu> menu);
void FillWallet(Wallet& table, Ref<Menu> menu);
void FillMenuRepaint(ThemeRepaint& table, Ref<Menu> menu);
void FillCutRepaint(ThemeRepaint& table, Ref<Cut> cut);

}  // namespace snipnet
