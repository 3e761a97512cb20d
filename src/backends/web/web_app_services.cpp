/*
 * Gives the game clipboard, link and notification services by calling small scripts on the page.
 * Copied text is kept in this object and in a page variable, so reading it back needs no wait for
 * the browser. Links pass a scheme check before a tab is opened.
 */
#include "backends/web/web_app_services.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/openable_address.h"
#include "platform/wall_clock.h"

EM_JS(void, snipnet_clipboard_write, (const char* text), {
  const value = UTF8ToString(text);
  window.snipnetClipboard = value;
  if (navigator.clipboard && navigator.clipboard.writeText)
    navigator.clipboard.writeText(value).catch(function() {});
});

// What was pasted into the page last, or null when nothing was.
EM_JS(char*, snipnet_clipboard_read, (), {
  return typeof window.snipnetClipboard === 'string' ? allocateUTF8(window.snipnetClipboard) : 0;
});

EM_JS(void, snipnet_ask_to_notify, (), {
  if (typeof Notification === 'undefined' || Notification.permission !== 'default') return;
  if (window.snipnetAskedToNotify) return;
  window.snipnetAskedToNotify = true;
  try {
    // Browsers with the older callback form return no promise here, hence the test before
    // attaching a handler.
    const asked = Notification.requestPermission();
    if (asked && asked.catch) asked.catch(function() {});
  } catch (e) {
  }
});

EM_JS(void, snipnet_open_tab, (const char* address), {
  window.open(UTF8ToString(address), '_blank', 'noopener,noreferrer');
});


namespace snipnet {

std::string WebAppServices::Clipboard() const {
  std::unique_ptr<char, decltype(&std::free)> text(snipnet_clipboard_read(), &std::free);
  // The page's text wins even when it is an empty string; `copied_` is used only when the script
  // returns null.
  return text ? std::string(text.get()) : copied_;
}

void WebAppServices::SetClipboard(const std::string& text) {
  copied_ = text;
  snipnet_clipboard_write(text.c_str());
}

bool WebAppServices::IsOpenableUrl(const std::string& address) {
  return IsOpenableAddress(address, {"http", "https"});
}

void WebAppServices::OpenUrl(const std::string& address) {
  // The check sits here as well as being public, so an address that a caller did not test is still
  // refused.
  if (!IsOpenableUrl(address)) {
    std::fprintf(stderr, "snipnet: not opening \"%s\": only http and https addresses\n", address.c_str());
    return;
  }
  snipnet_open_tab(address.c_str());
}

void WebAppServices::AskToNotify() { snipnet_ask_to_notify(); }


}  // namespace snipnet
