#include "board/redis/redis_durability.h"

#include <cstdio>
#include <optional>
#include <stdexcept>

namespace snipnet::board {
namespace {

// The setting's value, or nothing when Redis has no CONFIG for us (renamed
// away, or not allowed to this user). Any other refusal (a password asked
// for, a Redis still loading) is thrown as Command throws it.
std::optional<std::string> SettingOf(RedisConnection& connection, const char* name) {
  const RedisReply reply = connection.Send({"CONFIG", "GET", name});
  if (reply.value().IsError()) {
    const std::string error = reply.value().Text();
    if (error.starts_with("ERR unknown command") || error.starts_with("NOPERM")) return std::nullopt;
    connection.ThrowIfError(reply, "CONFIG");
  }
  // Name and value; an empty answer for a name this Redis does not know.
  return reply.value().Size() == 2 ? reply.value()[1].Text() : std::string("(not set)");
}

}  // namespace

void RequireDurableRedis(RedisConnection& connection, const std::string& where) {
  const std::optional<std::string> appendOnly = SettingOf(connection, "appendonly");
  const std::optional<std::string> appendFsync = SettingOf(connection, "appendfsync");
  if (!appendOnly || !appendFsync) {
    std::fprintf(stderr,
                 "snipnet-board: warning: Redis at %s does not answer CONFIG GET, so the board cannot check that it "
                 "keeps every run: it needs appendonly yes and appendfsync always\n",
                 where.c_str());
    return;
  }
  if (*appendOnly == "yes" && *appendFsync == "always") return;
  throw std::runtime_error("Redis at " + where + " runs with appendonly " + *appendOnly + " and appendfsync " +
                           *appendFsync +
                           ", so a run the board answered could be lost: set appendonly yes and appendfsync always "
                           "(in redis.conf, or CONFIG SET appendonly yes, CONFIG SET appendfsync always and "
                           "CONFIG REWRITE) and start the board again");
}

}  // namespace snipnet::board
