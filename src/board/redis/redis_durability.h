#pragma once
// The board answers a run only once it is kept: over Redis, that holds when
// Redis writes each command to its append-only file and syncs it before it
// answers (appendonly yes, appendfsync always).
#include <string>

#include "board/redis/redis_connection.h"

namespace snipnet::board {

// Throws a std::runtime_error telling the operator what to set when Redis
// runs otherwise. A Redis that refuses CONFIG (a managed one, typically)
// cannot be asked: one warning line goes to standard error and the board
// trusts its operator.
void RequireDurableRedis(RedisConnection& connection, const std::string& where);

}  // namespace snipnet::board
