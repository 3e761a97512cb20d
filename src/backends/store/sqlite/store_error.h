#pragma once
// A failed operation on the preference database. Sets and deletes throw it
// rather than returning as if the value were kept.
#include <stdexcept>
#include <string>

namespace snipnet {

class StoreError : public std::runtime_error {
 public:
  StoreError(int sqliteCode, const std::string& message);
  int sqliteCode() const { return sqliteCode_; }
  // The file is not a database, or its content is damaged.
  bool IsDamage() const;
  // Another connection holds the lock.
  bool IsLock() const;
  // The disk has no room for the write.
  bool IsFull() const;
  // A value or row is longer than the connection's bound (Database::BoundLoadedBytes).
  bool IsTooBig() const;
  // Why, in a few words a player can read: "the disk is full", ...
  std::string reason() const;

 private:
  int sqliteCode_;
};

}  // namespace snipnet
