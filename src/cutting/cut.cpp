/*
 * Turns a pointer swipe into a cut: two markers and a line follow the pointer, and on release a
 * thin, short-lived probe object is laid along the swipe. The pointer handlers run as DownCut,
 * BeginDragCut, DragCut, UpCut, and the markers' own positions hold the swipe's state between
 * them. Markers live in layout units, 1080 across with the origin at the screen's centre, while
 * the line and the probe need world units, hence the divisions by LayoutUnitsPerWorldUnit. isGame
 * gates the cutting and isTeaching the reports to the tutorial, each independently of the other.
 */
#include "cutting/cut.h"

#include "onboarding/teach.h"
#include "platform/engine.h"
#include "playfield/lines.h"
#include "playfield/play_reports.h"
#include "presentation/aspect_ratio.h"
#include "themes/colors_game.h"

namespace snipnet {
namespace {
constexpr float kLayoutWidth = 1080.0f;
constexpr float kProbeDepth = 18.0f;  // the full depth of the box the nodes move in
constexpr double kProbeSeconds = 0.05;

void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}

Vec2 LayoutPosition(const Ref<UiRect>& rect) {
  const UiRect* r = rect.get();
  if (!r) return {};
  const Vec3 p = r->gameObject().localPosition();
  return {p.x, p.y};
}

void PlaceAt(const Ref<UiRect>& rect, Vec2 layout) {
  if (UiRect* r = rect.get()) r->gameObject().setLocalPosition({layout.x, layout.y, 0});
}
}  // namespace

void Cut::Start() {
  MeasureScreen();
  // The rects must be cached before Started runs below, because PlaceAt does nothing on an empty
  // reference.
  if (const GameObject* s = startCut.get()) trStart = s->Get<UiRect>();
  if (const GameObject* e = endCut.get()) trEnd = e->Get<UiRect>();
  if (const GameObject* l = lineCut.get()) lr = l->Get<LineRenderer>();
  count = 0;
  RemovingActivity();
  Started();
}

void Cut::MeasureScreen() {
  const AspectRatio* ratio = aspectRatio.get();
  const float aspect = ratio && ratio->cam ? ratio->cam->aspect() : engine().camera().aspect();
  // The width is fixed and the height follows the aspect: at 0.5 the layout is 1080 by 2160.
  // PosCut depends on this, so it is measured again when the screen changes size.
  scr = {kLayoutWidth, kLayoutWidth / aspect};
}

void Cut::OnScreenSizeChanged() { MeasureScreen(); }

float Cut::LayoutUnitsPerWorldUnit() const {
  const AspectRatio* ratio = aspectRatio.get();
  return ratio ? ratio->LayoutUnitsPerWorldUnit() : AspectRatio::kBaseLayoutUnitsPerWorldUnit;
}

// Puts the swipe back to rest, both at start-up and after each release during play.
void Cut::Started() {
  count = 0;
  Show(startCut, false);
  Show(endCut, false);
  Show(lineCut, false);
  PlaceAt(trStart, {});
  PlaceAt(trEnd, {});
  if (Lines* l = lines.get()) l->StartCoin();
}

void Cut::ColorUpdate(const ColorsGame& color) {
  for (const Ref<GameObject>& marker : {startCut, endCut})
    if (const GameObject* o = marker.get())
      if (Image* image = o->Get<Image>()) image->color = color.colorTouches;
  // The theme is applied before this behaviour's own start has cached the
  // line renderer, so take it from the line object when there is no cache yet.
  LineRenderer* line = lr.get();
  if (!line)
    if (const GameObject* l = lineCut.get()) line = l->Get<LineRenderer>();
  if (line) {
    line->startColor = color.colorCutLine;
    line->endColor = color.colorCutLine;
  }
}

Vec2 Cut::PosCut() const {
  const Vec2 pixel = engine().input().pointerPosition();
  const Camera& camera = engine().camera();
  const float width = static_cast<float>(camera.pixelWidth());
  const float height = static_cast<float>(camera.pixelHeight());
  // Maps pixels to layout units around the centre: a pointer a quarter of the way across gives
  // 1080 * 0.25 - 540 = -270.
  const float x = scr.x * (pixel.x / width) - scr.x * 0.5f;
  const float y = scr.y * (pixel.y / height) - scr.y * 0.5f;
  return {x, y};
}

void Cut::DownCut() {
  if (isGame) {
    Show(startCut, true);
    PlaceAt(trStart, PosCut());
    if (const PlayReports* m = menu.get()) m->HudWake();
  }
  if (isTeaching) {
    const Vec2 p = LayoutPosition(trStart);
    if (Teach* t = teach.get()) t->Down(p.x, p.y);
  }
}

void Cut::BeginDragCut() {
  if (isGame) {
    Show(lineCut, true);
    Show(endCut, true);
  }
  if (isTeaching)
    if (Teach* t = teach.get()) t->BeginDrag();
}

void Cut::DragCut() {
  if (isGame) {
    // Set only by a real drag, so that a tap, which never moves the end marker, drops no probe on
    // release.
    isMove = true;
    PlaceAt(trEnd, PosCut());
    const Vec2 s = LayoutPosition(trStart) / LayoutUnitsPerWorldUnit();
    const Vec2 e = LayoutPosition(trEnd) / LayoutUnitsPerWorldUnit();
    if (LineRenderer* line = lr.get()) line->SetPositions({s.x, s.y, 0}, {e.x, e.y, 0});
    if (const PlayReports* m = menu.get()) m->HudWake();
  }
  if (isTeaching)
    if (Teach* t = teach.get()) t->Drag();
}

void Cut::UpCut() {
  // Read before Started moves the marker back to the origin; the tutorial needs the point of
  // release. DropProbe must also come before Started, as it reads both markers.
  const Vec2 released = LayoutPosition(trEnd);
  if (isGame && isMove) DropProbe();
  if (isGame) Started();
  if (isTeaching) {
    if (Teach* t = teach.get()) t->Up(released.x, released.y);
  } else if (const PlayReports* m = menu.get()) {
    m->HudWake();
  }
  isMove = false;
}

// Lays the probe over the swipe: centred between the ends, turned along it and scaled to its
// length. For a swipe from (0, 4) to (0, 0) in world units, the centre is (0, 2), up points to +y
// and the y scale is 4.
void Cut::DropProbe() {
  const Vec2 s = LayoutPosition(trStart) / LayoutUnitsPerWorldUnit();
  const Vec2 e = LayoutPosition(trEnd) / LayoutUnitsPerWorldUnit();
  const Vec2 middle = (s + e) / 2;
  GameObject& probe = engine().Instantiate(searchCut, {middle.x, middle.y, 0}, Quat::Identity());
  // Local y from the swipe's end toward its start; a turn about world z only.
  probe.setUp(probe.position() - Vec3{e.x, e.y, 0});
  // Only the x scale, the probe's thickness, is kept from the prefab.
  probe.setLocalScale({probe.localScale().x, Distance(s, e), kProbeDepth});
  // A Ref rather than a pointer, so the delayed call can find the probe already gone and skip the
  // destroy.
  const Ref<GameObject> placed = &probe;
  StartRoutine(Clock::Real, kProbeSeconds, [this, placed] {
    if (GameObject* p = placed.get()) engine().Destroy(*p);
  });
}

}  // namespace snipnet
