#pragma once
// Push messages: a registration token for this installation and incoming messages.

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "platform/services/service_threads.h"
#include "platform/services/signal.h"

namespace platform {

/// A new registration token.
struct PushTokenEvent {
  /// The token text.
  std::string token;
};

/// An incoming message.
struct PushMessageEvent {
  /// Who sent it.
  std::string from;
  /// Notification title, if any.
  std::string title;
  /// Notification body, if any.
  std::string body;
  /// Data fields, as text.
  std::map<std::string, std::string> data;
};

/// The events of a push-messaging service. Handlers get the service's name as sender and may
/// run on a thread other than the main one.
class PushMessaging {
 public:
  virtual ~PushMessaging() = default;
  /// Raised with a registration token.
  Signal<std::string, PushTokenEvent> TokenReceived;
  /// Raised with each incoming message.
  Signal<std::string, PushMessageEvent> MessageReceived;
};

/// Raises whatever a test hands it, on the test's thread.
class FakePushMessaging : public PushMessaging {
 public:
  /// Raises TokenReceived.
  void DeliverToken(const std::string& token) { TokenReceived.Raise("fake", {token}); }
  /// Raises MessageReceived.
  void DeliverMessage(const PushMessageEvent& message) { MessageReceived.Raise("fake", message); }
};

/// The local service of a desktop installation. The token is made once per installation and
/// kept in "<dataDir>/push_token". A message is delivered when a JSON file is dropped into
/// "<dataDir>/inbox/": {"from": "...", "title": "...", "body": "...", "data": {"k": "v"}}.
/// Delivered files are removed; while no one subscribes to MessageReceived they stay in the
/// inbox. Unreadable ones are moved to "inbox/rejected/" with a log line.
/// Writers should write "name.json.tmp" and rename it, since only "*.json" files are read.
class LocalPushMessaging : public PushMessaging {
 public:
  /// Uses the folders of one installation; nothing happens until Start or PollInbox.
  explicit LocalPushMessaging(std::string dataDir);
  /// Stops the watcher thread.
  ~LocalPushMessaging() override;
  LocalPushMessaging(const LocalPushMessaging&) = delete;
  LocalPushMessaging& operator=(const LocalPushMessaging&) = delete;

  /// Raises TokenReceived with this installation's token (on the calling thread); returns it.
  std::string RegisterToken();
  /// Delivers the messages waiting in the inbox, oldest file name first; returns how many.
  int PollInbox();
  /// Registers the token and looks into the inbox every `pollSeconds` on a watcher thread.
  /// Without service threads (a browser page) the inbox is looked into once, on the main loop.
  void Start(double pollSeconds);
  /// Stops the watcher thread (idempotent).
  void Stop();
  /// The inbox folder.
  std::string InboxDir() const { return dataDir_ + "/inbox"; }

 private:
  std::string dataDir_;
  std::mutex pollMutex_;
  std::string inboxError_;  // the inbox's trouble last told, under pollMutex_
  std::mutex stopMutex_;
  std::condition_variable stopSignal_;
  bool stop_ = false;
  std::thread watcher_;
  BackgroundTask onlyPoll_;  // without service threads
};

}  // namespace platform
