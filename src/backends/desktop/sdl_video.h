#pragma once
// A hold on SDL's video subsystem (reference counted by SDL itself), so that
// the window and the clipboard can each keep it open for as long as they live.
// Internal to the desktop backend.
#include <string>

namespace snipnet {

class SdlVideo {
 public:
  SdlVideo();  // never throws; see ok()
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }  // why it failed

 private:
  bool ok_ = false;
  std::string error_;
};

}  // namespace snipnet
