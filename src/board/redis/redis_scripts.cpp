/*
 * Holds the Lua that changes and reads boards, and sends it to Redis. Building a RedisScripts
 * loads the five scripts and keeps their digests; Run then calls one by digest and falls back to
 * its full text if Redis does not know it. Redis runs a script with no other command in between,
 * so the checks and writes inside one need no further locking.
 */
#include "board/redis/redis_scripts.h"

#include <stdexcept>

namespace snipnet::board {

// Lua numbers are doubles, exact up to 2^53, so a line's combined score (at
// most kMaxBoardScore * 2^32 + 2^32 - 1) is exact; %.0f writes it out as
// its integer digits, however this Redis prints the numbers given to it.
const RedisScript kAddToBoard{R"lua(
local shift = 4294967296
local player, run, score, name = ARGV[1], ARGV[2], tonumber(ARGV[3]), ARGV[4]
if not redis.call('ZSCORE', KEYS[5], run) then
  local seq = redis.call('INCR', KEYS[2])
  if seq >= shift then
    return redis.error_reply('ERR board ' .. KEYS[1] .. ' has no arrival order left')
  end
  local combined = string.format('%.0f', score * shift + (shift - 1 - seq))
  redis.call('ZADD', KEYS[5], combined, run)
  redis.call('HSET', KEYS[4], player, name)
  local held = redis.call('ZSCORE', KEYS[1], player)
  if not held or math.floor(tonumber(held) / shift) < score then
    redis.call('ZADD', KEYS[1], combined, player)
    redis.call('HSET', KEYS[3], player, run)
  end
end
return redis.call('ZREVRANK', KEYS[1], player)
)lua"};

// The fallback's combined score is copied as Redis wrote it (exactly).
const RedisScript kRemoveFromBoard{R"lua(
local player, run = ARGV[1], ARGV[2]
redis.call('ZREM', KEYS[4], run)
if redis.call('HGET', KEYS[2], player) == run then
  local best = redis.call('ZREVRANGE', KEYS[4], 0, 0, 'WITHSCORES')
  if best[1] then
    redis.call('ZADD', KEYS[1], best[2], player)
    redis.call('HSET', KEYS[2], player, best[1])
  else
    redis.call('ZREM', KEYS[1], player)
    redis.call('HDEL', KEYS[2], player)
    redis.call('HDEL', KEYS[3], player)
  end
end
return 1
)lua"};

// For "around", rank 2 with count 5 gives first = max(-3, 0) = 0 and last = 7; the window is cut
// at the top, which is why the first rank is sent along. A missing name or run becomes an empty
// text, so a line is always four items. Scores go out combined: score 5 with seq 1 is 25769803774,
// and dividing by 2^32 and rounding down gives 5 again.
const RedisScript kReadLines{R"lua(
local count = tonumber(ARGV[3])
local first, last = 0, count - 1
if ARGV[1] == 'around' then
  local rank = redis.call('ZREVRANK', KEYS[1], ARGV[2])
  if not rank then return {} end
  first, last = math.max(rank - count, 0), rank + count
end
local lines = redis.call('ZREVRANGE', KEYS[1], first, last, 'WITHSCORES')
local out = {first}
for i = 1, #lines, 2 do
  local player = lines[i]
  out[#out + 1] = player
  out[#out + 1] = lines[i + 1]
  out[#out + 1] = redis.call('HGET', KEYS[3], player) or ''
  out[#out + 1] = redis.call('HGET', KEYS[2], player) or ''
end
return out
)lua"};

// The check and the write are one script, so two sendings of a run at the same moment cannot both
// find the key absent and overwrite each other.
const RedisScript kStoreRun{R"lua(
if redis.call('EXISTS', KEYS[1]) == 0 then
  redis.call('HSET', KEYS[1], 'player', ARGV[1], 'name', ARGV[2], 'board', ARGV[3], 'score', ARGV[4],
             'at', ARGV[5], 'replay', ARGV[6])
end
return redis.call('HMGET', KEYS[1], 'player', 'name', 'board', 'score')
)lua"};

// INCR starts a missing counter at 1, so the first request sets the expiry and later ones do not
// prolong it.
const RedisScript kCountRequest{R"lua(
local count = redis.call('INCR', KEYS[1])
if count == 1 then redis.call('EXPIRE', KEYS[1], ARGV[1]) end
return count
)lua"};

RedisScripts::RedisScripts(RedisConnection& connection) {
  for (const RedisScript* script : {&kStoreRun, &kAddToBoard, &kRemoveFromBoard, &kReadLines, &kCountRequest}) {
    digests_.emplace_back(script, connection.Command({"SCRIPT", "LOAD", script->body}).value().Text());
  }
}

RedisReply RedisScripts::Run(RedisConnection& connection, const RedisScript& script,
                             const std::vector<std::string>& keys,
                             const std::vector<std::string_view>& arguments) const {
  // A named local, because the call holds views: this text, the keys and the arguments must all
  // outlive both sends.
  const std::string keyCount = std::to_string(keys.size());
  std::vector<std::string_view> call = {"EVALSHA", DigestOf(script), keyCount};
  call.insert(call.end(), keys.begin(), keys.end());
  call.insert(call.end(), arguments.begin(), arguments.end());
  RedisReply reply = connection.Send(call);
  // NOSCRIPT means nothing of the script ran, so sending it again cannot apply it twice. EVAL
  // takes the same layout with the text in the digest's place, and Redis then keeps that text for
  // later calls by digest.
  if (reply.value().IsError() && reply.value().Text().starts_with("NOSCRIPT")) {
    call[0] = "EVAL";
    call[1] = script.body;
    reply = connection.Send(call);
  }
  connection.ThrowIfError(reply, call[0]);
  return reply;
}

// Scripts are matched by address, not by text, so a copy of one of the constants is not found and
// throws.
const std::string& RedisScripts::DigestOf(const RedisScript& script) const {
  for (const auto& [known, digest] : digests_) {
    if (known == &script) return digest;
  }
  throw std::logic_error("a script the board never loaded");
}

}  // namespace snipnet::board
