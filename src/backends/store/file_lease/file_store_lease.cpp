/*
 * Settles which process holds the store, using non-blocking locks on two files. Open starts the
 * lease as Held or Elsewhere, or falls back to a SoleStoreLease where locking fails. Claim moves
 * Elsewhere to Claiming, Poll moves Claiming to Held once both locks are won, and GiveUp moves
 * Held back to Elsewhere. A holder learns of a claimant only through Poll, so it has to be called
 * regularly.
 */
#include "backends/store/file_lease/file_store_lease.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace snipnet {
namespace {

LockFile::Try TryLock(int fd, int how) {
  while (flock(fd, how | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) return LockFile::Try::Busy;
    // A call interrupted by a signal says nothing about the lock, so it is tried again.
    if (errno != EINTR) return LockFile::Try::Unsupported;
  }
  return LockFile::Try::Taken;
}

}  // namespace

LockFile& LockFile::operator=(LockFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = other.fd_;
    // Leaves the source without a descriptor, so its destructor cannot close the one just taken
    // over.
    other.fd_ = -1;
  }
  return *this;
}

LockFile::~LockFile() {
  if (fd_ >= 0) close(fd_);
}

LockFile LockFile::Open(const std::string& path) {
  // Close-on-exec, so a program the game starts (a browser for a link) does
  // not keep the store's lock after the game has gone.
  return LockFile(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
}

LockFile::Try LockFile::TryExclusive() const { return TryLock(fd_, LOCK_EX); }
LockFile::Try LockFile::TryShared() const { return TryLock(fd_, LOCK_SH); }
void LockFile::Unlock() const { flock(fd_, LOCK_UN); }

std::unique_ptr<StoreLease> FileStoreLease::Open(const std::string& storePath, std::ostream& errors) {
  LockFile holder = LockFile::Open(storePath + ".lock");
  // Saved at once, because opening the claim file may overwrite errno.
  const int openError = errno;
  LockFile claim = LockFile::Open(storePath + ".claim");
  const auto alone = [&](int error) -> std::unique_ptr<StoreLease> {
    errors << "Snipnet: cannot lock the preference store " << storePath << " (" << std::strerror(error)
           << "); the game must not be open twice meanwhile, or one window's progress overwrites the other's\n";
    return std::make_unique<SoleStoreLease>();
  };
  if (!holder.open()) return alone(openError);
  if (!claim.open()) return alone(errno);
  const LockFile::Try taken = holder.TryExclusive();
  if (taken == LockFile::Try::Unsupported) return alone(errno);
  return std::make_unique<FileStoreLease>(std::move(holder), std::move(claim),
                                          taken == LockFile::Try::Taken ? State::Held : State::Elsewhere);
}

FileStoreLease::FileStoreLease(LockFile holder, LockFile claim, State state)
    : holder_(std::move(holder)), claim_(std::move(claim)), state_(state) {}

StoreLease::Change FileStoreLease::Poll() {
  switch (state_) {
    case State::Held:
      // A claimant keeps the claim lock exclusively: sharing it fails.
      if (claim_.TryShared() == LockFile::Try::Busy) return Change::Asked;
      // The shared lock was only a probe; kept, it would block the next claimant's exclusive lock.
      claim_.Unlock();
      return Change::None;
    case State::Claiming:
      // One claimant at a time; the others wait their turn.
      if (!claimTaken_) claimTaken_ = claim_.TryExclusive() == LockFile::Try::Taken;
      // The claim lock is kept over further polls until the holder lets go, so the holder goes on
      // seeing Asked.
      if (!claimTaken_ || holder_.TryExclusive() != LockFile::Try::Taken) return Change::None;
      // Released only after the holder lock is won, which lets the next claimant announce itself
      // to this copy.
      claim_.Unlock();
      claimTaken_ = false;
      state_ = State::Held;
      return Change::Granted;
    case State::Deciding:
    case State::Elsewhere:
      return Change::None;
  }
  return Change::None;
}

void FileStoreLease::GiveUp() {
  if (state_ != State::Held) return;
  holder_.Unlock();
  state_ = State::Elsewhere;
}

void FileStoreLease::Claim() {
  // Has no effect while the store is held or already being claimed.
  if (state_ == State::Elsewhere) state_ = State::Claiming;
}

}  // namespace snipnet
