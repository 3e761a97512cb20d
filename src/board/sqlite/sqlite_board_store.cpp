/*
 * Keeps runs and rankings in SQLite: `runs` holds the stored runs, `lines` one row per player and
 * board, pointing at that player's best run. Ranks are not stored but worked out from score and
 * seq when a line is read. AddRun and RemoveRun change both tables in one write transaction, so
 * that they agree at every commit. The public calls on the database take mutex_ and then use the
 * private helpers, which must not lock it again, as a std::mutex is not recursive.
 */
#include "board/sqlite/sqlite_board_store.h"

#include <algorithm>

#include "board/sqlite/sqlite_board_schema.h"

namespace snipnet::board {

SqliteBoardStore::SqliteBoardStore(const std::string& file) : connection_(file) { PrepareBoardFile(connection_); }

bool SqliteBoardStore::ClaimPlayer(const std::string& player, const std::string& keyHash) {
  const std::lock_guard lock(mutex_);
  {
    const SqliteQuery claim =
        connection_.Query("INSERT INTO players(id, key_hash) VALUES(?1, ?2) ON CONFLICT(id) DO NOTHING");
    claim->BindText(1, player);
    claim->BindText(2, keyHash);
    // The first key to claim an id keeps it: a later insert does nothing, and the comparison below
    // then decides by the key already held.
    claim->Step();
  }
  const SqliteQuery held = connection_.Query("SELECT key_hash FROM players WHERE id = ?1");
  held->BindText(1, player);
  return held->Step() && held->Bytes(0) == keyHash;
}

int64_t SqliteBoardStore::AddRun(const RunRecord& run) {
  RequireBoardScore(run.score);
  const std::lock_guard lock(mutex_);
  // Takes the write lock before the look-up, so no other process can store the same run between
  // the look-up and the insert.
  SqliteTransaction transaction(connection_, SqliteAccess::Write);
  std::string board = run.board;
  std::string player = run.player;
  bool storedBefore = false;
  {
    const SqliteQuery stored = connection_.Query("SELECT board, player FROM runs WHERE id = ?1");
    stored->BindText(1, run.id);
    if (stored->Step()) {
      // Sent again: the run as it was first stored stands.
      storedBefore = true;
      // The rank answered must be that of the line the stored run belongs to, so its own board and
      // player replace those just sent. Neither score nor name is written again.
      board = stored->Bytes(0);
      player = stored->Bytes(1);
    }
  }
  if (!storedBefore) {
    {
      const SqliteQuery insert = connection_.Query(
          "INSERT INTO runs(id, player, board, score, at, name, replay) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
      insert->BindText(1, run.id);
      insert->BindText(2, run.player);
      insert->BindText(3, run.board);
      insert->Bind(4, run.score);
      insert->Bind(5, run.at);
      insert->BindText(6, run.name);
      insert->BindBytes(7, run.replay);
      insert->Step();
    }
    // The line takes the run only for a higher score (an equal one came
    // later), and its name in any case.
    const SqliteQuery put = connection_.Query(
        "INSERT INTO lines(board, player, score, seq, run, name) VALUES(?1, ?2, ?3, ?4, ?5, ?6) "
        "ON CONFLICT(board, player) DO UPDATE SET "
        "run = CASE WHEN excluded.score > score THEN excluded.run ELSE run END, "
        "seq = CASE WHEN excluded.score > score THEN excluded.seq ELSE seq END, "
        "score = max(score, excluded.score), name = excluded.name");
    put->BindText(1, run.board);
    put->BindText(2, run.player);
    put->Bind(3, run.score);
    // `seq` is the rowid of `runs`, so this is the run inserted just above; another rowid insert
    // in between would give the line a wrong seq.
    put->Bind(4, connection_.LastInsertedRow());
    put->BindText(5, run.id);
    put->BindText(6, run.name);
    put->Step();
  }
  // The rank is the line's, so a run below the player's best answers with the rank of that best.
  std::optional<BoardEntry> line = Line(board, player);
  if (!line) {
    // Only a file changed by hand loses a stored run's line; it is mended here.
    PutBestRunOnLine(board, player);
    line = Line(board, player);
  }
  // Committed before the rank is returned; an exception thrown earlier leaves the transaction's
  // destructor to roll everything back.
  transaction.Commit();
  return line.value().rank;
}

std::optional<RunSummary> SqliteBoardStore::FindRun(const std::string& id) {
  const std::lock_guard lock(mutex_);
  const SqliteQuery find = connection_.Query("SELECT player, board, score FROM runs WHERE id = ?1");
  find->BindText(1, id);
  if (!find->Step()) return std::nullopt;
  return RunSummary{find->Bytes(0), find->Bytes(1), find->Int64(2)};
}

std::optional<std::string> SqliteBoardStore::ReplayOf(const std::string& id) {
  const std::lock_guard lock(mutex_);
  const SqliteQuery find = connection_.Query("SELECT replay FROM runs WHERE id = ?1");
  find->BindText(1, id);
  // No such run gives nothing, while a run stored with an empty replay gives an empty string.
  if (!find->Step()) return std::nullopt;
  return find->Bytes(0);
}

std::vector<BoardEntry> SqliteBoardStore::Top(const std::string& board, int count) {
  // SQLite takes a negative LIMIT as no limit, so a negative count would otherwise read the whole
  // board.
  if (count <= 0) return {};
  const std::lock_guard lock(mutex_);
  return Lines(board, 0, count);
}

std::vector<BoardEntry> SqliteBoardStore::Around(const std::string& board, const std::string& player, int radius) {
  // A negative radius counts as 0, which gives the player's line alone.
  const int64_t reach = std::max(radius, 0);
  const std::lock_guard lock(mutex_);
  // The line, its seq and both sides come from separate statements; one read transaction shows
  // them all the same state, or the ranks could disagree with the neighbours.
  SqliteTransaction transaction(connection_, SqliteAccess::Read);
  const std::optional<BoardEntry> line = Line(board, player);
  if (!line) return {};
  const SqliteQuery key = connection_.Query("SELECT seq FROM lines WHERE board = ?1 AND player = ?2");
  key->BindText(1, board);
  key->BindText(2, player);
  // The row is there: Line found it in this same transaction.
  key->Step();
  const int64_t seq = key->Int64(0);
  // The neighbours are found from the player's line by key, nearest first, so
  // that a read costs the same at any depth of the board (an offset would step
  // through every line above).
  std::vector<BoardEntry> above = Nearest(board, line->score, seq, reach, Side::Above);
  std::vector<BoardEntry> lines;
  lines.reserve(above.size() + 1 + size_t(reach));
  // Nearest gives the closest line first, so the upper side is turned round here. For a player at
  // rank 10 and a radius of 2, above[1] becomes rank 8 and above[0] rank 9; the player's line and
  // ranks 11 and 12 follow.
  for (size_t i = above.size(); i-- > 0;) {
    above[i].rank = line->rank - int64_t(i) - 1;
    lines.push_back(std::move(above[i]));
  }
  lines.push_back(*line);
  for (BoardEntry& e : Nearest(board, line->score, seq, reach, Side::Below)) {
    e.rank = lines.back().rank + 1;
    lines.push_back(std::move(e));
  }
  transaction.Commit();
  return lines;
}

std::vector<BoardEntry> SqliteBoardStore::Nearest(const std::string& board, int64_t score, int64_t seq,
                                                  int64_t count, Side side) {
  // Two ranges of lines_by_rank, each read from the player's line outwards:
  // the same score (sooner above, later below), then the other scores.
  static constexpr const char* kSameScore[] = {
      "SELECT player, name, score, run FROM lines WHERE board = ?1 AND score = ?2 AND seq < ?3 "
      "ORDER BY seq DESC LIMIT ?4",
      "SELECT player, name, score, run FROM lines WHERE board = ?1 AND score = ?2 AND seq > ?3 "
      "ORDER BY seq LIMIT ?4"};
  // Above the player, the lowest of the higher scores comes first and, within it, the latest seq,
  // since that line ranks directly over the player's score. Both arrays are indexed by Side, so
  // their order must follow the enum.
  static constexpr const char* kOtherScores[] = {
      "SELECT player, name, score, run FROM lines WHERE board = ?1 AND score > ?2 "
      "ORDER BY score, seq DESC LIMIT ?4",
      "SELECT player, name, score, run FROM lines WHERE board = ?1 AND score < ?2 "
      "ORDER BY score DESC, seq LIMIT ?4"};
  std::vector<BoardEntry> lines;
  for (const char* sql : {kSameScore[int(side)], kOtherScores[int(side)]}) {
    // The second range fills only what the first left: with a count of 5 and two lines of the same
    // score, it reads at most 3.
    const int64_t left = count - int64_t(lines.size());
    if (left <= 0) break;
    const SqliteQuery query = connection_.Query(sql);
    query->BindText(1, board);
    query->Bind(2, score);
    // The other-scores statements have no ?3, but their ?4 makes SQLite number four parameters, so
    // this bind is still in range.
    query->Bind(3, seq);
    query->Bind(4, left);
    while (query->Step()) lines.push_back({0, query->Bytes(0), query->Bytes(1), query->Int64(2), query->Bytes(3)});
  }
  return lines;
}

std::optional<BoardEntry> SqliteBoardStore::LineOf(const std::string& board, const std::string& player) {
  const std::lock_guard lock(mutex_);
  return Line(board, player);
}

bool SqliteBoardStore::RemoveRun(const std::string& id) {
  const std::lock_guard lock(mutex_);
  SqliteTransaction transaction(connection_, SqliteAccess::Write);
  std::string board, player;
  {
    const SqliteQuery stored = connection_.Query("SELECT board, player FROM runs WHERE id = ?1");
    stored->BindText(1, id);
    // Nothing has been written yet; the transaction is rolled back on the way out.
    if (!stored->Step()) return false;
    board = stored->Bytes(0);
    player = stored->Bytes(1);
  }
  {
    const SqliteQuery remove = connection_.Query("DELETE FROM runs WHERE id = ?1");
    remove->BindText(1, id);
    remove->Step();
  }
  // Must follow the delete, or the removed run could be picked as the best again. If it was not
  // the best, the line gets the values it already had.
  PutBestRunOnLine(board, player);
  transaction.Commit();
  return true;
}

// Goes without mutex_, since MinuteCounter has its own lock; counting a request never waits for
// the database.
int64_t SqliteBoardStore::CountInMinute(const std::string& who, int64_t minute) { return minutes_.Count(who, minute); }

std::optional<BoardEntry> SqliteBoardStore::Line(const std::string& board, const std::string& player) {
  // Rank = 1 + the lines above: a higher score, or the same score sooner.
  // Two counts, each a range of lines_by_rank.
  const SqliteQuery find = connection_.Query(
      "SELECT l.name, l.score, l.run, 1 "
      "+ (SELECT count(*) FROM lines WHERE board = l.board AND score > l.score) "
      "+ (SELECT count(*) FROM lines WHERE board = l.board AND score = l.score AND seq < l.seq) "
      "FROM lines AS l WHERE l.board = ?1 AND l.player = ?2");
  // On a board of 900, 700, 700 and 500, the later 700 has one higher score and one sooner equal
  // above it, so its rank is 1 + 1 + 1 = 3.
  find->BindText(1, board);
  find->BindText(2, player);
  if (!find->Step()) return std::nullopt;
  return BoardEntry{find->Int64(3), player, find->Bytes(0), find->Int64(1), find->Bytes(2)};
}

std::vector<BoardEntry> SqliteBoardStore::Lines(const std::string& board, int64_t offset, int64_t count) {
  const SqliteQuery page = connection_.Query(
      "SELECT player, name, score, run FROM lines WHERE board = ?1 ORDER BY score DESC, seq LIMIT ?2 OFFSET ?3");
  page->BindText(1, board);
  page->Bind(2, count);
  page->Bind(3, offset);
  std::vector<BoardEntry> lines;
  // The rank comes from the position: with an offset of 20 the first row read is rank 21, as
  // `lines` is still empty when its size is taken.
  while (page->Step()) {
    lines.push_back(
        {offset + int64_t(lines.size()) + 1, page->Bytes(0), page->Bytes(1), page->Int64(2), page->Bytes(3)});
  }
  return lines;
}

void SqliteBoardStore::PutBestRunOnLine(const std::string& board, const std::string& player) {
  const SqliteQuery best = connection_.Query(
      "SELECT id, score, seq, name FROM runs WHERE board = ?1 AND player = ?2 ORDER BY score DESC, seq LIMIT 1");
  best->BindText(1, board);
  best->BindText(2, player);
  // Without a run left, the line must go too, or the board would show a run that no longer exists.
  if (!best->Step()) {
    const SqliteQuery remove = connection_.Query("DELETE FROM lines WHERE board = ?1 AND player = ?2");
    remove->BindText(1, board);
    remove->BindText(2, player);
    remove->Step();
    return;
  }
  // The name stays the player's latest one on this board; a line made
  // afresh takes its run's.
  const SqliteQuery put = connection_.Query(
      "INSERT INTO lines(board, player, score, seq, run, name) VALUES(?1, ?2, ?3, ?4, ?5, ?6) "
      "ON CONFLICT(board, player) DO UPDATE SET score = excluded.score, seq = excluded.seq, run = excluded.run");
  put->BindText(1, board);
  put->BindText(2, player);
  // The two statements order their columns differently: `best` gives id, score, seq, name. It must
  // stay on its row until these binds are done.
  put->Bind(3, best->Int64(1));
  put->Bind(4, best->Int64(2));
  put->BindText(5, best->Bytes(0));
  put->BindText(6, best->Bytes(3));
  put->Step();
}

}  // namespace snipnet::board
