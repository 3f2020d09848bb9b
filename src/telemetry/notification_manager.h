#pragma once
// Connects the game to the push-messaging service: logs every registration token and every
// incoming message. Stores nothing, shows nothing, and ignores the notification switch.
//
// The handlers may run on the service's thread, so they reach nothing but the debug log: no
// handler refers to the component. The subscriptions end with the component, so a destroyed
// one is never called and a second one in a later scene does not log twice.

#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/services/push_messaging.h"
#include "platform/services/signal.h"

/// The push-messaging component.
class NotificationManager : public platform::Behaviour {
 public:
  /// Subscribes to the token event, then to the message event, and starts the service's
  /// delivery the first time any NotificationManager gets here.
  void Start() override;
  /// Ends both subscriptions.
  void OnDestroy() override;

  /// Logs "Received Registration Token: " and the token.
  static void OnTokenReceived(const std::string& sender, const platform::PushTokenEvent& token);
  /// Logs "Received a new message from: " and the message's sender.
  static void OnMessageReceived(const std::string& sender,
                                const platform::PushMessageEvent& message);

 private:
  std::shared_ptr<platform::PushMessaging> service;
  // After the service, so they end first.
  platform::Connection tokenConnection;
  platform::Connection messageConnection;
};
