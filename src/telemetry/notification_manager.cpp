#include "telemetry/notification_manager.h"

#include "floor/game_services.h"
#include "platform/engine/log.h"

void NotificationManager::Start() {
  service = GameServices::Push();
  tokenConnection = service->TokenReceived.Connect(&NotificationManager::OnTokenReceived);
  messageConnection = service->MessageReceived.Connect(&NotificationManager::OnMessageReceived);
  // Delivery starts only now that someone listens: a token or an inbox message delivered
  // earlier would be lost.
  GameServices::StartPushMessaging();
}

void NotificationManager::OnDestroy() {
  tokenConnection.Reset();
  messageConnection.Reset();
  service.reset();
}

void NotificationManager::OnTokenReceived(const std::string& /*sender*/,
                                          const platform::PushTokenEvent& token) {
  platform::Debug::Log("Received Registration Token: " + token.token);
}

void NotificationManager::OnMessageReceived(const std::string& /*sender*/,
                                            const platform::PushMessageEvent& message) {
  platform::Debug::Log("Received a new message from: " + message.from);
}
