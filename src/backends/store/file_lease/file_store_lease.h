#pragma once
// The store's lease between the processes of one machine: advisory locks
// (flock) on two files beside the store. The holder keeps "<store>.lock"; a
// copy that wants the store keeps "<store>.claim" while it waits, which the
// holder notices when it cannot share that lock for a moment. The system
// drops both locks with the process, so a holder that dies lets go.
#include <memory>
#include <ostream>
#include <string>

#include "platform/store_lease.h"

namespace snipnet {

// One open lock file; closed with it.
class LockFile {
 public:
  LockFile() = default;
  explicit LockFile(int fd) : fd_(fd) {}
  LockFile(LockFile&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  LockFile& operator=(LockFile&& other) noexcept;
  LockFile(const LockFile&) = delete;
  LockFile& operator=(const LockFile&) = delete;
  ~LockFile();

  // Opens (making it when missing) the file at `path` without following a link.
  static LockFile Open(const std::string& path);
  bool open() const { return fd_ >= 0; }
  enum class Try {
    Taken,
    Busy,       // another holds a lock in the way
    Unsupported,  // the file system keeps no locks
  };
  // Never waits.
  Try TryExclusive() const;
  Try TryShared() const;
  void Unlock() const;

 private:
  int fd_ = -1;
};

class FileStoreLease final : public StoreLease {
 public:
  // The lease of the store at `storePath`, taken when no other copy holds it.
  // Where the lock files cannot be made (a read-only folder, where nothing is
  // written anyway) the store is held alone, said in one line on `errors`.
  static std::unique_ptr<StoreLease> Open(const std::string& storePath, std::ostream& errors);

  // `holder` is locked by this copy when `state` is Held.
  FileStoreLease(LockFile holder, LockFile claim, State state);

  State state() const override { return state_; }
  Change Poll() override;
  void GiveUp() override;
  void Claim() override;

 private:
  LockFile holder_;
  LockFile claim_;
  State state_;
  bool claimTaken_ = false;  // while Claiming: this copy keeps the claim lock
};

}  // namespace snipnet
