/*
 * Delivers push messages dropped as JSON files into an inbox folder. Start raises the
 * installation's token, then has PollInbox run repeatedly on a watcher thread, or once as a
 * background task. Each poll parses files through ReadMessage and raises MessageReceived from the
 * polling thread. pollMutex_ keeps polls from overlapping, while stopMutex_ guards only the stop
 * flag, so Stop can set it during a poll.
 */
#include "platform/services/push_messaging.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "platform/engine/json_text.h"
#include "platform/engine/log.h"
#include "platform/services/data_paths.h"
#include "platform/services/device_info.h"

namespace platform {

namespace {

constexpr const char* kSender = "local";
constexpr std::uintmax_t kMaxMessageBytes = 64 * 1024;

// Reads one dropped file; throws a text saying what is wrong.
PushMessageEvent ReadMessage(const std::filesystem::path& path) {
  // Checked before reading, so an oversized file is not loaded; exactly 65536 bytes still passes.
  // Content faults are thrown as std::string, which PollInbox takes as the sign to reject the
  // file.
  if (std::filesystem::file_size(path) > kMaxMessageBytes) throw std::string("larger than 64 KiB");
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  nlohmann::json json;
  if (std::string error; !ParseJsonText(text.str(), json, error))
    throw std::string("not valid JSON: ") + error;
  if (!json.is_object()) throw std::string("not a JSON object");
  // An absent optional field becomes empty text, but a present one of another type, null included,
  // rejects the message.
  auto textOf = [&](const char* key, bool required) {
    auto it = json.find(key);
    if (it == json.end()) {
      if (required) throw std::string("missing \"") + key + "\"";
      return std::string();
    }
    if (!it->is_string()) throw std::string("\"") + key + "\" is not a text";
    return it->get<std::string>();
  };
  PushMessageEvent message{textOf("from", true), textOf("title", false), textOf("body", false), {}};
  if (auto data = json.find("data"); data != json.end()) {
    if (!data->is_object()) throw std::string("\"data\" is not an object");
    for (const auto& [key, value] : data->items()) {
      if (!value.is_string()) throw "data field \"" + key + "\" is not a text";
      message.data[key] = value.get<std::string>();
    }
  }
  return message;
}

}  // namespace

LocalPushMessaging::LocalPushMessaging(std::string dataDir) : dataDir_(std::move(dataDir)) {}

LocalPushMessaging::~LocalPushMessaging() {
  Stop();
}

std::string LocalPushMessaging::RegisterToken() {
  std::string error;
  std::string token = LoadOrCreateIdentifier(dataDir_ + "/push_token", &error);
  if (!error.empty())
    Debug::LogError("push messaging: cannot store the registration token: " + error +
                    "; registering without one");
  TokenReceived.Raise(kSender, {token});
  return token;
}

int LocalPushMessaging::PollInbox() {
  std::lock_guard lock(pollMutex_);
  namespace fs = std::filesystem;
  const fs::path inbox = InboxDir();
  if (auto error = MakePrivateDirectory(inbox.string()); !error.empty()) {
    // Polled every second or so: the same trouble is told once, until the inbox works again.
    if (error != inboxError_) Debug::LogError("push messaging: no inbox: " + error);
    inboxError_ = error;
    return 0;
  }
  inboxError_.clear();
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(inbox, ec)) {
    // Only plain files: a link could point anywhere on the machine.
    if (entry.is_symlink(ec) || !entry.is_regular_file(ec)) continue;
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  }
  // Directory iteration has no fixed order. Names compare as text, so "10.json" is delivered
  // before "2.json".
  std::sort(files.begin(), files.end());
  int delivered = 0;
  for (const auto& file : files) {
    try {
      PushMessageEvent message = ReadMessage(file);
      // A message nobody listened to stays for a later poll (between two scenes no one is
      // subscribed); it is removed only once delivered.
      if (MessageReceived.Raise(kSender, message) == 0) break;
      fs::remove(file, ec);
      ++delivered;
    } catch (const std::string& why) {
      // This folder lies inside the inbox, but the scan neither descends nor accepts folders, so
      // rejected files are not read again.
      const fs::path rejected = inbox / "rejected";
      MakePrivateDirectory(rejected.string());
      fs::rename(file, rejected / file.filename(), ec);
      Debug::LogError("push messaging: " + file.string() + ": " + why + "; moved to " +
                      (rejected / file.filename()).string());
    } catch (const std::exception& e) {
      // Other trouble, such as a filesystem error from file_size, leaves the file in place for the
      // next poll.
      Debug::LogError("push messaging: cannot read " + file.string() + ": " + e.what());
    }
  }
  return delivered;
}

void LocalPushMessaging::Start(double pollSeconds) {
  // Ends an earlier watcher first, since assigning to a joinable std::thread terminates the
  // program.
  Stop();
  // Runs on the caller's thread, so a handler must subscribe before Start to get this token.
  RegisterToken();
  {
    std::lock_guard lock(stopMutex_);
    stop_ = false;
  }
  if (!ServiceThreadsAvailable()) {
    onlyPoll_ = BackgroundTask([this] { PollInbox(); });
    return;
  }
  // The floor keeps a zero or negative pollSeconds from spinning: 0 becomes 0.05 seconds.
  const auto interval = std::chrono::duration<double>(std::max(0.05, pollSeconds));
  watcher_ = std::thread([this, interval] {
    std::unique_lock lock(stopMutex_);
    while (!stop_) {
      lock.unlock();
      PollInbox();
      lock.lock();
      // The predicate is tested before sleeping, so a stop made during the poll ends the loop
      // without waiting out the interval.
      stopSignal_.wait_for(lock, interval, [this] { return stop_; });
    }
  });
}

void LocalPushMessaging::Stop() {
  {
    std::lock_guard lock(stopMutex_);
    stop_ = true;
  }
  stopSignal_.notify_all();
  // Joined after stopMutex_ is released, because the watcher needs that mutex to see the flag and
  // leave.
  if (watcher_.joinable()) watcher_.join();
  onlyPoll_.Join();
}

}  // namespace platform
