/*
 * Carries HTTP requests through the browser's fetch and hands back the answers by polling. Send
 * starts a fetch under a fresh ticket and returns at once; the page's script later files the
 * outcome in a table on Module, keyed by that ticket. TakeAnswers looks up each pending ticket,
 * copies finished outcomes into C++ memory and then deletes them from the table. A status of -1
 * means still under way and 0 means no usable answer came, so the error text matters only for 0.
 */
#include "backends/web/fetch_http_client.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>

// The page's side keeps each request's outcome under its ticket until the
// game takes it: {status, body (bytes), retry, error}.
EM_JS(void, snipnet_fetch_start, (double ticket, const char* url, int post, const char* body, double most,
                                  int timeoutMs), {
  const outcomes = Module.snipnetFetches = Module.snipnetFetches || {};
  const address = UTF8ToString(url);
  const init = {method : post ? "POST" : "GET", credentials : "omit", cache : "no-store", redirect : "error"};
  if (post) {
    init.body = UTF8ToString(body);
    init.headers = {"Content-Type" : "application/json"};
  }
  const controller = typeof AbortController === "function" ? new AbortController() : null;
  if (controller) init.signal = controller.signal;
  const timer = setTimeout(function() { if (controller) controller.abort(); }, timeoutMs);
  const tooLong = "the answer is longer than " + most + " bytes";
  fetch(address, init)
      .then(function(response) {
        // A missing Content-Length reads as null, which Number turns into 0, and an unparsable one
        // gives NaN; both pass this early check, so the bytes actually received are counted below
        // as well.
        const declared = Number(response.headers.get("Content-Length"));
        if (declared > most) throw new Error(tooLong);
        const retry = response.headers.get("Retry-After") || "";
        const parts = [];
        let length = 0;
        const reader = response.body && response.body.getReader ? response.body.getReader() : null;
        if (!reader) {
          // Without a readable stream the size is known only once the whole body has been loaded,
          // so the limit is checked afterwards.
          return response.arrayBuffer().then(function(buffer) {
            if (buffer.byteLength > most) throw new Error(tooLong);
            outcomes[ticket] = {status : response.status, body : new Uint8Array(buffer), retry : retry, error : ""};
          });
        }
        // Reads one chunk per call and chains the next read onto its promise, so the outer chain,
        // and with it the timeout, lasts until the body is complete or has failed.
        function pump() {
          return reader.read().then(function(part) {
            if (part.done) {
              const whole = new Uint8Array(length);
              let at = 0;
              for (const p of parts) {
                whole.set(p, at);
                at += p.length;
              }
              outcomes[ticket] = {status : response.status, body : whole, retry : retry, error : ""};
              return;
            }
            length += part.value.length;
            // Counted before the chunk is kept: with a limit of 100, chunks of 60 and 50 reach
            // 110, and the download is cancelled with only the first one stored. Exactly 100 bytes
            // still pass.
            if (length > most) {
              reader.cancel();
              throw new Error(tooLong);
            }
            parts.push(part.value);
            return pump();
          });
        }
        return pump();
      })
      .catch(function(e) {
        // The timer is what aborts the controller, so an AbortError is reported as a timeout;
        // other failures keep their own message.
        const why = e && e.name === "AbortError" ? "the board did not answer in time" : String((e && e.message) || e);
        outcomes[ticket] = {status : 0, body : new Uint8Array(0), retry : "", error : why};
      })
      .finally(function() { clearTimeout(timer); });
});

// -1 while the request is under way, else its status (0: none came).
EM_JS(int, snipnet_fetch_status, (double ticket), {
  const outcomes = Module.snipnetFetches || {};
  return ticket in outcomes ? outcomes[ticket].status : -1;
});

// Call this only once the status is no longer -1; before that the table has no entry for the
// ticket and the property access throws.
EM_JS(int, snipnet_fetch_body_size, (double ticket), { return Module.snipnetFetches[ticket].body.length; });

// Copies exactly the body's length with no terminator, so `out` must have room for the size
// reported above.
EM_JS(void, snipnet_fetch_body, (double ticket, char* out), { HEAPU8.set(Module.snipnetFetches[ticket].body, out); });

// The outcome's Retry-After (`which` 0) or error (1), as a new UTF-8 string.
EM_JS(char*, snipnet_fetch_text, (double ticket, int which), {
  const outcome = Module.snipnetFetches[ticket];
  return allocateUTF8(which === 0 ? outcome.retry : outcome.error);
});

EM_JS(void, snipnet_fetch_forget, (double ticket), { delete Module.snipnetFetches[ticket]; });

// Pages not served over HTTP get an empty string, because their origin can read as the text
// "null".
EM_JS(char*, snipnet_page_origin, (), {
  const served = location.protocol === "http:" || location.protocol === "https:";
  return allocateUTF8(served ? location.origin : "");
});

namespace snipnet {
namespace {

std::string TakeText(HttpClient::Ticket ticket, int which) {
  // allocateUTF8 takes the string from the C heap, so it has to go back through free, not delete.
  const std::unique_ptr<char, decltype(&std::free)> text(snipnet_fetch_text(double(ticket), which), &std::free);
  return text ? std::string(text.get()) : std::string();
}

}  // namespace

FetchHttpClient::FetchHttpClient(std::string root) : root_(std::move(root)) {
  while (!root_.empty() && root_.back() == '/') root_.pop_back();
}

FetchHttpClient::~FetchHttpClient() {
  // What is still under way is no one's any more: its outcome is dropped when it comes.
  for (const Ticket ticket : pending_) snipnet_fetch_forget(double(ticket));
}

HttpClient::Ticket FetchHttpClient::Send(HttpRequest request) {
  const Ticket ticket = next_++;
  const bool post = request.method == HttpRequest::Method::Post;
  // The script copies the URL and body into its own strings before this call returns, so the
  // temporary address and the local request need not outlive it.
  snipnet_fetch_start(double(ticket), (root_ + request.path).c_str(), post ? 1 : 0, request.body.c_str(),
                      double(request.maxAnswerBytes), kTimeoutMs);
  pending_.push_back(ticket);
  return ticket;
}

std::vector<std::pair<HttpClient::Ticket, HttpAnswer>> FetchHttpClient::TakeAnswers() {
  std::vector<std::pair<Ticket, HttpAnswer>> answers;
  // The index moves on only past unfinished tickets, since erasing shifts the rest down: with 4,
  // 5, 6 pending and 5 finished, 6 slides to index 1 and is looked at next.
  for (size_t i = 0; i < pending_.size();) {
    const Ticket ticket = pending_[i];
    const int status = snipnet_fetch_status(double(ticket));
    if (status < 0) {
      ++i;
      continue;
    }
    HttpAnswer answer;
    answer.status = status;
    answer.body.resize(size_t(snipnet_fetch_body_size(double(ticket))));
    if (!answer.body.empty()) snipnet_fetch_body(double(ticket), answer.body.data());
    if (status != 0) answer.retryAfterSeconds = RetryAfterSeconds(TakeText(ticket, 0));
    if (status == 0) answer.error = TakeText(ticket, 1);
    // Must come after the body and texts have been copied, as they are read from this entry.
    snipnet_fetch_forget(double(ticket));
    answers.emplace_back(ticket, std::move(answer));
    pending_.erase(pending_.begin() + long(i));
  }
  return answers;
}

std::string PageBoardRoot(const std::string& built) {
  if (built == "off") return {};
  if (!built.empty()) return built;
  const std::unique_ptr<char, decltype(&std::free)> origin(snipnet_page_origin(), &std::free);
  return origin ? std::string(origin.get()) : std::string();
}

}  // namespace snipnet
