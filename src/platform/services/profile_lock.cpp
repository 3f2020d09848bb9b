#include "platform/services/profile_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/services/data_paths.h"

namespace platform {

std::unique_ptr<ProfileLock> ProfileLock::Acquire(const std::string& dataDir, Refusal* refusal,
                                                  std::string* error, int waitMs) {
  auto fail = [&](Refusal why, std::string text) -> std::unique_ptr<ProfileLock> {
    if (refusal) *refusal = why;
    if (error) *error = std::move(text);
    return nullptr;
  };
  if (std::string made = MakePrivateDirectory(dataDir); !made.empty())
    return fail(Refusal::Failed, made);
  const std::string path = dataDir + "/rubout.lock";
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return fail(Refusal::Failed, "cannot open " + path + ": " + std::strerror(errno));
  // A lock of the open file itself, not of the process: a second open in this process is
  // refused as another process would be, and a child made by fork shares it only while it
  // keeps the descriptor, which it does not across exec.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  int locked = ::flock(fd, LOCK_EX | LOCK_NB);
  while (locked != 0 && errno == EWOULDBLOCK && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    locked = ::flock(fd, LOCK_EX | LOCK_NB);
  }
  if (locked != 0) {
    const int why = errno;
    ::close(fd);
    if (why == EWOULDBLOCK) return fail(Refusal::Busy, kProfileInUse);
    return fail(Refusal::Failed, "cannot lock " + path + ": " + std::strerror(why));
  }
  return std::unique_ptr<ProfileLock>(new ProfileLock(fd));
}

ProfileLock::~ProfileLock() {
  ::close(fd_);
}

}  // namespace platform
