/*
 * Start hands the delayed scene change to a routine, so it returns without waiting.
 */
#include "flow/loading_scene.h"

#include "floor/scene_names.h"
#include "platform/engine/engine.h"

void SCR_LoadingScene::Start() {
  platform::Screen::SleepTimeout(platform::SleepTimeout::NeverSleep);
  StartRoutine(OpenGameScreen());
}

platform::Routine SCR_LoadingScene::OpenGameScreen() {
  co_await platform::WaitForSeconds(1.0f);
  // Runs only after the wait above resumes.
  platform::SceneManager::LoadScene(SceneNames::MainGame);
}
