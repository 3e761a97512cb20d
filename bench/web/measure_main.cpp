// The page with one more entry point, for measuring the frame rate of a big
// network in the browser: window.snipnetMeasure.grow(n) splits segments, as
// cuts do, until the network has n. Built beside the page, never shipped.
#include <emscripten/emscripten.h>

#include "playfield/lines.h"
#include "web_page.h"

EM_JS(void, snipnet_measure_ready, (void* page), {
  window.snipnetMeasure = {grow : function(n) { return Module._snipnet_measure_grow(page, n); }};
});

extern "C" EMSCRIPTEN_KEEPALIVE int snipnet_measure_grow(void* page, int segments) {
  using namespace snipnet;
  EngineHost& engine = static_cast<Page*>(page)->engine();
  GameObject* graphs = engine.FindWithTag("Graphs");
  Lines* lines = graphs ? graphs->Get<Lines>() : nullptr;
  if (!lines) return 0;
  Random& random = engine.random();
  while (int(lines->lineRendererIds.size()) < segments) {
    const int count = int(lines->lineRendererIds.size());
    for (int i = 0; i < 20 && int(lines->lineRendererIds.size()) < segments; ++i)
      lines->ReBuildLine(random.Range(0, count));
    engine.Frame(0);  // the replaced segments go at the end of a frame
  }
  return int(lines->lineRendererIds.size());
}

int main() {
  snipnet::StartPage([](snipnet::Page& page) { snipnet_measure_ready(&page); });
  return 0;
}
