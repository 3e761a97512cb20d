// snipnet-board: the scores board's server, or its store's command line.
#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <stdexcept>
#include <thread>

#include "board/open_board_store.h"
#include "board/server/board_server.h"
#include "board/server/referee_pool.h"
#include "board_options.h"

namespace snipnet::board {
namespace {
int Remove(BoardStore& store, const std::string& run) {
  if (!store.RemoveRun(run)) {
    std::fprintf(stderr, "snipnet-board: no run %s in the store\n", run.c_str());
    return 1;
  }
  std::printf("removed run %s\n", run.c_str());
  return 0;
}

int Serve(const BoardOptions& o, BoardStore& store) {
  // SIGINT and SIGTERM are taken by one thread that stops the server, so that
  // requests under way are answered and nothing runs in a signal handler.
  sigset_t stopping;
  sigemptyset(&stopping);
  sigaddset(&stopping, SIGINT);
  sigaddset(&stopping, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopping, nullptr);

  const std::string content = o.contentDir.empty() ? SNIPNET_CONTENT_DIR : o.contentDir;
  const unsigned workers = o.workers == 0 ? std::max(1u, std::thread::hardware_concurrency()) : o.workers;
  const size_t queue = o.queue < 0 ? size_t(workers) * 4 : size_t(o.queue);
  RefereePool referees(content, workers, queue, std::chrono::seconds(o.verifySeconds));
  BoardServer server(store, referees, o.bounds);
  const int port = server.Bind(o.host, o.port);
  std::thread stopper([&server, stopping] {
    int signal = 0;
    sigwait(&stopping, &signal);
    server.Stop();
  });
  std::printf("snipnet-board: listening on http://%s:%d (store %s, %u referees)\n", o.host.c_str(), port,
              o.store.c_str(), workers);
  std::fflush(stdout);
  const bool served = server.Serve();
  // A stop that did not come from a signal still lets the stopper go.
  pthread_kill(stopper.native_handle(), SIGTERM);
  stopper.join();
  return served ? 0 : 1;
}
}  // namespace
}  // namespace snipnet::board

int main(int argc, char** argv) {
  using namespace snipnet::board;
  try {
    const BoardOptions options = ReadBoardOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (options.help) {
      std::fputs(kBoardUsage, stdout);
      return 0;
    }
    const std::unique_ptr<BoardStore> store = OpenBoardStore(options.store);
    if (!options.removeRun.empty()) return Remove(*store, options.removeRun);
    return Serve(options, *store);
  } catch (const std::invalid_argument& e) {
    std::fprintf(stderr, "snipnet-board: %s\n%s", e.what(), kBoardUsage);
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "snipnet-board: %s\n", e.what());
    return 1;
  }
}
